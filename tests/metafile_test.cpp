// Metafile pictures: the sizes their headers give, rendering on white through the real players, and
// clean refusals of corrupt files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "metafile_test_support.h"
#include "pictures/MetafileHeaders.h"
#include "pictures/MetafilePicture.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "temp_folder.h"

using namespace tolvi;

using namespace metafiletest;

namespace {

// Builds metafiles in memory and follows them through three layers. The header readers are tested
// on raw bytes, with fields patched at their offsets. MetafilePicture is then given files written
// to a temporary folder and must either produce a 16-bit image of the expected size or return
// false with a null image. PictureSource comes last, which loads through the same kind of file,
// sets the animation buttons and scales the picture into a destination image. The tests on files
// share a fixture that supplies the fake host, the game and the folder.
TEST(MetafileHeaders, PlaceableBoxAtNinetySixPixelsPerInch) {
    struct Case {
        int left, top, right, bottom;
        unsigned unitsPerInch;
        int width, height;
    };
    // A side is its length times 96 over the units per inch, plus a half, then cut toward zero.
    // 1369 at 1200 gives 109.52 + 0.5 = 110.02, so 110; the reversed box gives -100 + 0.5 = -99.5,
    // so -99. Zero and negative sizes come back as they are, so whoever uses the header has to
    // reject them.
    const Case cases[] = {
        {0, 0, 1440, 720, 1440, 96, 48},  // a twip box
        {0, 0, 1440, 720, 0, 1440, 720},  // 0 counts as 96
        {0, 0, 1440, 720, 96, 1440, 720},   {-100, -50, 100, 50, 96, 200, 100},  // negative corners
        {0, 0, 1369, 1369, 1200, 110, 110},  // 109.52 rounds up
        {0, 0, 1001, 3, 1000, 96, 0},  // 96.096 and 0.288 round down
        {0, 0, 2000, 15, 1920, 100, 1},  // 0.75 rounds up
        {100, 0, 0, 10, 96, -99, 10},  // reversed: -99.5 cuts toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << "x" << c.bottom << " at " << c.unitsPerInch);
        const std::vector<std::uint8_t> bytes = Placeable(c.left, c.top, c.right, c.bottom, c.unitsPerInch);
        const std::optional<PlaceableHeader> header = ReadPlaceableHeader(bytes.data(), bytes.size());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
    std::vector<std::uint8_t> bytes = Placeable(0, 0, 10, 10, 96);
    // The placeable header takes 22 bytes, so 21 is one short.
    EXPECT_FALSE(ReadPlaceableHeader(bytes.data(), 21));
    // Byte 0 belongs to the key that marks a placeable file; one flipped bit must be enough to
    // refuse it.
    bytes[0] ^= 1;
    EXPECT_FALSE(ReadPlaceableHeader(bytes.data(), bytes.size()));
}

TEST(MetafileHeaders, EnhancedBoxAndSize) {
    // The other fields stay zero, the signature among them, and the header is still accepted: this
    // reader checks the length and extracts numbers, but does not validate the format.
    std::vector<std::uint8_t> bytes(100, 0);
    // Offsets 8 to 20 hold the bounds as left, top, right and bottom, and 48 the total size in
    // bytes. The width is the plain difference, 410 - 10 = 400, with no extra pixel for the
    // inclusive edge.
    PutU32(bytes, 8, 10);
    PutU32(bytes, 12, 20);
    PutU32(bytes, 16, 410);
    PutU32(bytes, 20, 320);
    PutU32(bytes, 48, 12345);
    const std::optional<EnhancedHeader> header = ReadEnhancedHeader(bytes.data(), bytes.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 400);
    EXPECT_EQ(header->height, 300);
    EXPECT_EQ(header->totalSize, 12345u);
    EXPECT_FALSE(ReadEnhancedHeader(bytes.data(), 99));
    // Extreme corners do not overflow.
    PutU32(bytes, 8, 0x80000000u);
    // From -2147483648 to 2147483647 the width is 4294967295, which does not fit in 32 signed
    // bits; the subtraction has to be done in a wider type.
    PutU32(bytes, 16, 0x7FFFFFFFu);
    EXPECT_EQ(ReadEnhancedHeader(bytes.data(), bytes.size())->width, 0xFFFFFFFFll);
}

TEST(MetafileHeaders, WindowsRecordsEndAtTheEndRecord) {
    // Header (18 bytes), one 4-word record, the 3-word end record, then stray bytes.
    std::vector<std::uint8_t> bytes(18 + 8 + 6 + 5, 0);
    PutU32(bytes, 6, 1000);  // claims far more than there is
    PutU32(bytes, 18, 4);
    PutU16(bytes, 22, 0x0103);
    PutU32(bytes, 26, 3);
    PutU16(bytes, 30, 0);
    // The size field counts 16-bit words, so 1000 means 2000 bytes. It is reported as claimed,
    // without comparing it with the 37 bytes present.
    EXPECT_EQ(WindowsMetafileSize(bytes.data(), bytes.size()), 2000u);
    // The walk goes from 18 over 8 bytes to 26, finds function 0 there and ends after its 6 bytes
    // at 32. The claimed size and the five stray bytes play no part.
    EXPECT_EQ(WindowsRecordsEnd(bytes.data(), bytes.size()), 32u);
    EXPECT_FALSE(WindowsRecordsEnd(bytes.data(), 31));  // end record cut
    // Doubled to bytes and added to 18, this size would wrap to 16 in 32 bits and point back into
    // the buffer, so the bound must be checked without such a wrap.
    PutU32(bytes, 18, 0x7FFFFFFF);  // a record larger than the bytes
    EXPECT_FALSE(WindowsRecordsEnd(bytes.data(), bytes.size()));
    // A record needs at least 3 words: two for its size and one for its function.
    PutU32(bytes, 18, 2);  // a record smaller than its own fields
    EXPECT_FALSE(WindowsRecordsEnd(bytes.data(), bytes.size()));
}

class MetafileTest : public testing::Test {
protected:
    // The game holds a plain pointer to the fake host. The host is declared first and so destroyed
    // last, which keeps the pointer valid for the game's whole life.
    void SetUp() override { game.host = &fake; }
    // Returns the full path as a string. Callers that take c_str() of the result directly rely on
    // the temporary living until the load call has returned.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }
    FakeHost fake;
    Game game;
    TempFolder folder;
};

// Each shape lands where the drawing puts it, in its colour, on a white page.
TEST_F(MetafileTest, MadeDrawingsShowTheirShapesOnWhite) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool enhanced;
        Extra extra;
    };
    // 1000 units at 960 per inch come to 100 pixels, the same as the size passed by the caller, so
    // the sample points below fit this case as well as the others.
    std::vector<std::uint8_t> placeable = Placeable(0, 0, 1000, 1000, 960);  // 100 x 100 at 96 per inch
    const std::vector<std::uint8_t> triangle = PlainWindowsMetafile(true);
    placeable.insert(placeable.end(), triangle.begin(), triangle.end());
    const Case cases[] = {
        {"Windows", PlainWindowsMetafile(), false, Extra::None},
        {"Windows, placeable, a polygon", placeable, false, Extra::Polygon},
        {"Windows, a polygon", PlainWindowsMetafile(true), false, Extra::Polygon},
        {"enhanced", PlainEnhancedMetafile(), true, Extra::None},
        {"enhanced, an ellipse", PlainEnhancedMetafile(100, Extra::Ellipse), true, Extra::Ellipse},
        {"enhanced, a polygon", PlainEnhancedMetafile(100, Extra::Polygon), true, Extra::Polygon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MetafilePicture picture;
        const std::string path = Write(c.enhanced ? "made.emf" : "made.wmf", c.bytes);
        ASSERT_TRUE(c.enhanced ? picture.LoadEnhanced(fake, path.c_str(), 100, 100)
                               : picture.LoadWindows(fake, path.c_str(), 100, 100));
        ASSERT_EQ(picture.width, 100);
        ASSERT_EQ(picture.height, 100);
        const Image& image = *picture.image;
        // Row16 takes the row first, so [70] in row 30 is a point in the upper right. Pixels are
        // 5-6-5: 0xFFFF is white and 0xF800 pure red.
        EXPECT_EQ(image.Row16(8)[8], 0);  // the squares
        EXPECT_EQ(image.Row16(92)[92], 0);
        EXPECT_EQ(image.Row16(30)[70], 0xFFFF);  // the empty quarter
        EXPECT_EQ(image.Row16(50)[50], 0xFFFF);
        EXPECT_EQ(image.Row16(72)[25], c.extra == Extra::None ? 0xFFFF : 0xF800);  // inside the extra shape
    }
}

// Every cut of a drawing, and drawings with bytes overwritten at random, either load to a bounded
// picture or fail leaving none.
TEST_F(MetafileTest, CutAndMutatedDrawingsLoadBoundedOrFailCleanly) {
    std::vector<std::uint8_t> windows = Placeable(0, 0, 1000, 800, 960);
    const std::vector<std::uint8_t> drawing = PlainWindowsMetafile(true);
    windows.insert(windows.end(), drawing.begin(), drawing.end());
    const std::vector<std::uint8_t> enhanced = PlainEnhancedMetafile(100, Extra::Ellipse);
    // A fixed seed gives the same inputs on each run, so the index in a failure trace can be
    // reproduced.
    std::uint32_t random = 2024;
    const auto next = [&random](std::size_t below) {
        // The low bits of such a generator repeat after short periods, so the result is taken from
        // bit 8 upward.
        random = random * 1664525u + 1013904223u;
        return static_cast<std::size_t>(random >> 8) % below;
    };
    for (const bool isEnhanced : {false, true}) {
        const std::vector<std::uint8_t>& whole = isEnhanced ? enhanced : windows;
        std::vector<std::vector<std::uint8_t>> inputs;
        // Runs from the empty file to the one missing just its last byte. The cuts go in before
        // the mutated copies, so an index below whole.size() marks a cut when the loads are
        // counted.
        for (std::size_t cut = 0; cut < whole.size(); ++cut)
            inputs.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        for (int i = 0; i < 150; ++i) {
            std::vector<std::uint8_t> bent = whole;
            // Overwrites one to four bytes. A position may repeat or receive the value it already
            // had, so some copies may still load. C++17 evaluates the right side of an assignment
            // first, which fixes the order of the two draws.
            for (std::size_t n = 1 + next(4); n > 0; --n)
                bent[next(bent.size())] = static_cast<std::uint8_t>(next(256));
            inputs.push_back(bent);
        }
        int loadedCuts = 0;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            SCOPED_TRACE(testing::Message() << (isEnhanced ? "enhanced " : "Windows ") << i);
            MetafilePicture picture;
            const std::string path = Write("bent.mf", inputs[i]);
            const bool loaded = isEnhanced ? picture.LoadEnhanced(fake, path.c_str(), 64, 48)
                                           : picture.LoadWindows(fake, path.c_str(), 64, 48);
            // The result and the image must agree: no image left after a failure, and no success
            // without one.
            ASSERT_EQ(loaded, picture.image != nullptr);
            if (!loaded)
                continue;
            loadedCuts += i < whole.size();
            EXPECT_LE(picture.width, MetafilePicture::MaxSide);
            EXPECT_LE(picture.height, MetafilePicture::MaxSide);
            EXPECT_EQ(picture.image->width, picture.width);
        }
        EXPECT_EQ(loadedCuts, 0);  // a cut file misses its end record
    }
}

TEST_F(MetafileTest, SizesComeFromTheHeadersOrTheCaller) {
    const std::vector<std::uint8_t> plain = PlainWindowsMetafile();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> prefix;
        int width, height;
    };
    const Case cases[] = {
        {"twips", Placeable(0, 0, 1440, 720, 1440), 96, 48},
        {"no units per inch", Placeable(0, 0, 1440, 720, 0), 1440, 720},
        {"no placeable header", {}, 123, 77},
    };
    // Where the file has a placeable header, its box wins over the 123 x 77 passed in; the
    // caller's size is a fallback for files without one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.prefix;
        bytes.insert(bytes.end(), plain.begin(), plain.end());
        MetafilePicture picture;
        ASSERT_TRUE(picture.LoadWindows(fake, Write("p.wmf", bytes).c_str(), 123, 77));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.image->width, c.width);
        EXPECT_EQ(picture.image->height, c.height);
    }

    std::vector<std::uint8_t> enhanced = PlainEnhancedMetafile();
    // Rewrites the bounds to a 400 x 300 box, which must win over the caller's 640 x 480.
    PutU32(enhanced, 8, 10);
    PutU32(enhanced, 12, 20);
    PutU32(enhanced, 16, 410);
    PutU32(enhanced, 20, 320);
    MetafilePicture picture;
    ASSERT_TRUE(picture.LoadEnhanced(fake, Write("box.emf", enhanced).c_str(), 640, 480));
    EXPECT_EQ(picture.width, 400);
    EXPECT_EQ(picture.height, 300);

    // Boxes past the largest rendering shrink to fit it with their aspect kept.
    PutU32(enhanced, 8, 0);
    PutU32(enhanced, 12, 0);
    PutU32(enhanced, 16, 10000);
    PutU32(enhanced, 20, 2500);
    ASSERT_TRUE(picture.LoadEnhanced(fake, Write("big.emf", enhanced).c_str(), 640, 480));
    // The longer side is brought to 4096 and the other follows: 2500 * 4096 / 10000 = 1024.
    EXPECT_EQ(picture.width, 4096);
    EXPECT_EQ(picture.height, 1024);
    std::vector<std::uint8_t> tall = Placeable(0, 0, 100, 30000, 96);
    tall.insert(tall.end(), plain.begin(), plain.end());
    ASSERT_TRUE(picture.LoadWindows(fake, Write("tall.wmf", tall).c_str(), 640, 480));
    // 100 * 4096 / 30000 is 13.65, cut down to 13 and not rounded up.
    EXPECT_EQ(picture.width, 13);
    EXPECT_EQ(picture.height, 4096);
}

TEST_F(MetafileTest, UndrawnPartsAreWhite) {
    MetafilePicture picture;
    ASSERT_TRUE(picture.LoadWindows(fake, Write("half.wmf", PlainWindowsMetafile()).c_str(), 40, 40));
    const Image& image = *picture.image;
    EXPECT_EQ(image.Row16(3)[3], 0);  // inside the squares
    EXPECT_EQ(image.Row16(36)[36], 0);
    EXPECT_EQ(image.Row16(20)[20], 0xFFFF);  // between them
    EXPECT_EQ(image.Row16(3)[36], 0xFFFF);
    EXPECT_EQ(image.Row16(36)[3], 0xFFFF);

    // An enhanced metafile of its header and end record alone draws nothing: a white page of its size.
    std::vector<std::uint8_t> empty = PlainEnhancedMetafile(30);
    // The last 20 bytes are the end record. They have to be copied out before the resize drops
    // them.
    const std::vector<std::uint8_t> end(empty.end() - 20, empty.end());
    // 88 bytes is the basic enhanced header. With the end record the file comes to 108 bytes,
    // still above the 100 that ReadEnhancedHeader asks for.
    empty.resize(88);
    empty.insert(empty.end(), end.begin(), end.end());
    // The total size and the record count in the header have to match the shortened file: 108
    // bytes and 2 records.
    PutU32(empty, 48, static_cast<std::uint32_t>(empty.size()));
    PutU32(empty, 52, 2);
    MetafilePicture blank;
    ASSERT_TRUE(blank.LoadEnhanced(fake, Write("empty.emf", empty).c_str(), 40, 40));
    EXPECT_EQ(blank.width, 30);
    const std::vector<std::uint16_t> pixels = ImagePixels(*blank.image);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFFFF), 30 * 30);
}

TEST_F(MetafileTest, ShortAndOversizedFilesAreRefused) {
    const std::vector<std::uint8_t> plain = PlainWindowsMetafile();
    std::vector<std::uint8_t> enhanced = PlainEnhancedMetafile();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool enhanced;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, false});
    cases.push_back({"Windows header cut", {plain.begin(), plain.begin() + 20}, false});
    cases.push_back({"end record cut", {plain.begin(), plain.end() - 1}, false});
    std::vector<std::uint8_t> huge = plain;
    // A size field that is too large does not cause a refusal by itself, as the record walk goes
    // by the records; the two bytes removed from the end record do.
    PutU32(huge, 6, 0x7FFFFFFF);  // claims 4 GB, records run past the bytes after the cut
    huge.resize(huge.size() - 2);
    cases.push_back({"claimed size far past the file", huge, false});
    // 60000 units at one per inch would be 5760000 pixels wide. Boxes this far out are refused,
    // while a side of 30000 is shrunk to 4096.
    std::vector<std::uint8_t> wide = Placeable(-30000, 0, 30000, 100, 1);
    wide.insert(wide.end(), plain.begin(), plain.end());
    cases.push_back({"placeable box past the bound", wide, false});
    std::vector<std::uint8_t> reversed = Placeable(100, 0, 0, 100, 96);
    reversed.insert(reversed.end(), plain.begin(), plain.end());
    cases.push_back({"reversed placeable box", reversed, false});
    // One byte less than the header reader needs.
    cases.push_back({"enhanced header cut", {enhanced.begin(), enhanced.begin() + 99}, true});
    cases.push_back({"enhanced data cut", {enhanced.begin(), enhanced.end() - 1}, true});
    std::vector<std::uint8_t> big = enhanced;
    PutU32(big, 16, 70000);
    cases.push_back({"enhanced box past the bound", big, true});
    std::vector<std::uint8_t> flat = enhanced;
    // Top and bottom both become 0, leaving a box with width but no height to render.
    PutU32(flat, 20, 0);
    PutU32(flat, 12, 0);
    cases.push_back({"enhanced box of no height", flat, true});
    std::vector<std::uint8_t> tiny = enhanced;
    PutU32(tiny, 48, 40);
    cases.push_back({"enhanced size smaller than its header", tiny, true});
    std::vector<std::uint8_t> garbage = enhanced;
    // The first 100 bytes stay intact, so the header still reads well and the refusal has to come
    // from the records.
    std::fill(garbage.begin() + 100, garbage.end(), 0xAB);
    cases.push_back({"enhanced records garbage", garbage, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh picture for each case, so a null image afterwards comes from this load and not
        // from an earlier one.
        MetafilePicture picture;
        const std::string path = Write("bad.mf", c.bytes);
        EXPECT_FALSE(c.enhanced ? picture.LoadEnhanced(fake, path.c_str(), 64, 48)
                                : picture.LoadWindows(fake, path.c_str(), 64, 48));
        EXPECT_EQ(picture.image, nullptr);
    }
    MetafilePicture missing;
    // A path without a file and a null path both have to end in a plain false.
    EXPECT_FALSE(missing.LoadWindows(fake, folder.File("none.wmf").c_str(), 64, 48));
    EXPECT_FALSE(missing.LoadEnhanced(fake, nullptr, 64, 48));
}

TEST_F(MetafileTest, PictureSourceLoadsMetafilesAndDrawsThemScaled) {
    game.pictureWidth = 200;
    game.pictureHeight = 100;
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Write("half.WMF", PlainWindowsMetafile()).c_str(), 0, true));
    EXPECT_EQ(source.kind, KindEWMF);
    EXPECT_EQ(source.width, 200);  // no placeable header: the current picture size
    EXPECT_EQ(source.height, 100);
    // A metafile is a still picture, so loading one must disable both animation buttons.
    EXPECT_FALSE(fake.buttons[PlayAnimationCommand].enabled);
    EXPECT_FALSE(fake.buttons[StopAnimationCommand].enabled);
    Image destination;
    // 20 x 10 pixels at 16 bits, 40 bytes to a row. Drawing the 200 x 100 picture here shrinks it
    // tenfold, and the opposite corners must stay black with white between them.
    ASSERT_TRUE(AllocateImage(destination, 20, 10, 40, 16));
    source.DrawPicture(&destination);
    EXPECT_EQ(destination.Row16(0)[0], 0);
    EXPECT_EQ(destination.Row16(9)[19], 0);
    EXPECT_EQ(destination.Row16(5)[10], 0xFFFF);

    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Write("drawing.emf", PlainEnhancedMetafile(160)).c_str(), 0, true));
    EXPECT_EQ(source.kind, KindEWMF);
    const int emfWidth = source.width;
    EXPECT_EQ(emfWidth, 160);
    // A failed load leaves the previous size and no picture.
    const std::string text = "Not a metafile, only a text file under its name.\n";
    EXPECT_FALSE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Write("notes.wmf", {text.begin(), text.end()}).c_str(), 0, true));
    // The width still reads 160 after the failure, so code that needs to know whether there is
    // something to draw must ask HasPicture and not look at the size.
    EXPECT_FALSE(source.HasPicture());
    EXPECT_EQ(source.width, emfWidth);
}

}  // namespace
