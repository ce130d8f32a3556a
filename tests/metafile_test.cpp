// Metafile pictures: the sizes their headers give, rendering on white through the real players, and
// clean refusals of corrupt files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "display/MetafileHeaders.h"
#include "display/MetafilePicture.h"
#include "jpeg_test_support.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "shell/Globals.h"
#include "temp_folder.h"

using namespace jpegtest;

namespace {

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    PutU16(b, at, v & 0xFFFF);
    PutU16(b, at + 2, v >> 16);
}

// A placeable header with the given box and units per inch (the checksum is not read).
std::vector<std::uint8_t> Placeable(int left, int top, int right, int bottom, unsigned unitsPerInch) {
    std::vector<std::uint8_t> b(22, 0);
    PutU32(b, 0, placeableKey);
    PutU16(b, 6, static_cast<std::uint16_t>(left));
    PutU16(b, 8, static_cast<std::uint16_t>(top));
    PutU16(b, 10, static_cast<std::uint16_t>(right));
    PutU16(b, 12, static_cast<std::uint16_t>(bottom));
    PutU16(b, 14, unitsPerInch);
    return b;
}

TEST(MetafileHeaders, PlaceableBoxAtNinetySixPixelsPerInch) {
    struct Case {
        int left, top, right, bottom;
        unsigned unitsPerInch;
        int width, height;
    };
    const Case cases[] = {
        {0, 0, 1440, 720, 1440, 96, 48},  // a twip box
        {0, 0, 1440, 720, 0, 1440, 720},  // 0 counts as 96
        {0, 0, 1440, 720, 96, 1440, 720},
        {-100, -50, 100, 50, 96, 200, 100},  // negative corners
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
    EXPECT_FALSE(ReadPlaceableHeader(bytes.data(), 21));
    bytes[0] ^= 1;
    EXPECT_FALSE(ReadPlaceableHeader(bytes.data(), bytes.size()));
}

TEST(MetafileHeaders, EnhancedBoxAndSize) {
    std::vector<std::uint8_t> bytes(100, 0);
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
    EXPECT_EQ(WindowsMetafileSize(bytes.data(), bytes.size()), 2000u);
    EXPECT_EQ(WindowsRecordsEnd(bytes.data(), bytes.size()), 32u);
    EXPECT_FALSE(WindowsRecordsEnd(bytes.data(), 31));  // end record cut
    PutU32(bytes, 18, 0x7FFFFFFF);  // a record larger than the bytes
    EXPECT_FALSE(WindowsRecordsEnd(bytes.data(), bytes.size()));
    PutU32(bytes, 18, 2);  // a record smaller than its own fields
    EXPECT_FALSE(WindowsRecordsEnd(bytes.data(), bytes.size()));
}

class MetafileTest : public testing::Test {
protected:
    void SetUp() override {
        SetHost(&fake);
    }
    void TearDown() override {
        SetHost(nullptr);
    }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }
public:
    static std::vector<std::uint16_t> Pixels(const Image& image) {
        std::vector<std::uint16_t> out;
        for (int y = 0; y < image.height; ++y)
            out.insert(out.end(), image.Row16(y), image.Row16(y) + image.width);
        return out;
    }
protected:

    FakeHost fake;
    TempFolder folder;
};

// Loads every file of a folder; those that load must show something, the others must leave no image.
// Returns the names that did not load.
template <typename Load>
std::vector<std::string> RenderAll(const std::string& folder, Load load) {
    std::vector<std::string> refused;
    for (const std::string& name : FilesIn(folder)) {
        // It holds only EMF+ records, which libemf2svg does not draw: it loads, all white.
        const bool blank = name == "uemf-test_libuemf_p_ref.emf";
        SCOPED_TRACE(name);
        MetafilePicture picture;
        if (!load(picture, TestData(folder + "/" + name))) {
            EXPECT_EQ(picture.image, nullptr);
            refused.push_back(name);
            continue;
        }
        EXPECT_EQ(picture.image->width, picture.width);
        EXPECT_EQ(picture.image->height, picture.height);
        const std::vector<std::uint16_t> p = MetafileTest::Pixels(*picture.image);
        const auto ink = std::count_if(p.begin(), p.end(), [](std::uint16_t v) { return v != 0xFFFF; });
        if (blank) {
            EXPECT_EQ(ink, 0);
            continue;
        }
        EXPECT_GT(ink, static_cast<long>(p.size() / 1000));
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](std::uint16_t v) { return v != p[0]; }));
    }
    return refused;
}

TEST_F(MetafileTest, GoodWindowsMetafilesRenderWithVisibleContent) {
    const std::vector<std::string> refused =
        RenderAll("wmf", [](MetafilePicture& m, const std::string& path) { return m.LoadWindows(path.c_str(), 320, 240); });
    // libwmf refuses these; they must fail cleanly.
    EXPECT_EQ(refused, (std::vector<std::string>{"libwmf-text.wmf", "uemf-test_libuemf_ref.wmf", "wmf2svg-fulltest.wmf",
                                                 "wmf2svg-symbol-font-tables.wmf"}));
}

TEST_F(MetafileTest, GoodEnhancedMetafilesRenderWithVisibleContent) {
    const std::vector<std::string> refused =
        RenderAll("emf", [](MetafilePicture& m, const std::string& path) { return m.LoadEnhanced(path.c_str(), 320, 240); });
    // Its bounds are empty: nothing to render.
    EXPECT_EQ(refused, (std::vector<std::string>{"emf2svg-test-030.emf"}));
}

TEST_F(MetafileTest, CorruptFilesFailCleanly) {
    for (const std::string& folderName : {std::string("wmf/bad"), std::string("emf/bad")}) {
        for (const std::string& name : FilesIn(folderName)) {
            SCOPED_TRACE(name);
            MetafilePicture picture;
            const std::string path = TestData(folderName + "/" + name);
            const bool loaded = folderName == "wmf/bad" ? picture.LoadWindows(path.c_str(), 320, 240)
                                                        : picture.LoadEnhanced(path.c_str(), 320, 240);
            EXPECT_EQ(loaded, picture.image != nullptr);
            if (loaded) {
                EXPECT_LE(picture.width, MetafilePicture::MaxSide);
                EXPECT_LE(picture.height, MetafilePicture::MaxSide);
            }
        }
    }
}

// A plain Windows metafile: header, window origin (0, 0) and extent 100 x 100, a black brush, two
// squares in opposite corners with nothing between them, and the end record.
std::vector<std::uint8_t> PlainWindowsMetafile() {
    std::vector<std::uint8_t> b(18, 0);
    auto record = [&](unsigned function, std::vector<int> params) {
        const std::size_t at = b.size();
        b.resize(at + 6 + params.size() * 2);
        PutU32(b, at, static_cast<std::uint32_t>(3 + params.size()));
        PutU16(b, at + 4, function);
        for (std::size_t i = 0; i < params.size(); ++i)
            PutU16(b, at + 6 + 2 * i, static_cast<std::uint16_t>(params[i]));
    };
    record(0x020B, {0, 0});  // window origin
    record(0x020C, {100, 100});  // window extent
    record(0x02FC, {0, 0, 0, 0});  // a solid black brush, object 0
    record(0x012D, {0});  // selected
    record(0x041B, {20, 20, 0, 0});  // rectangles: bottom, right, top, left
    record(0x041B, {100, 100, 80, 80});
    record(0x0000, {});
    PutU16(b, 0, 1);
    PutU16(b, 2, 9);
    PutU16(b, 4, 0x0300);
    PutU32(b, 6, static_cast<std::uint32_t>(b.size() / 2));
    PutU16(b, 10, 1);  // objects
    PutU32(b, 12, 7);  // largest record, in words
    return b;
}

TEST_F(MetafileTest, SizesComeFromTheHeadersOrTheCaller) {
    const std::vector<std::uint8_t> plain = ReadBytes(TestData("wmf/libwmf-p0000001.wmf"));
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.prefix;
        bytes.insert(bytes.end(), plain.begin(), plain.end());
        MetafilePicture picture;
        ASSERT_TRUE(picture.LoadWindows(Write("p.wmf", bytes).c_str(), 123, 77));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.image->width, c.width);
        EXPECT_EQ(picture.image->height, c.height);
    }

    std::vector<std::uint8_t> enhanced = ReadBytes(TestData("emf/pillow-drawing.emf"));
    PutU32(enhanced, 8, 10);
    PutU32(enhanced, 12, 20);
    PutU32(enhanced, 16, 410);
    PutU32(enhanced, 20, 320);
    MetafilePicture picture;
    ASSERT_TRUE(picture.LoadEnhanced(Write("box.emf", enhanced).c_str(), 640, 480));
    EXPECT_EQ(picture.width, 400);
    EXPECT_EQ(picture.height, 300);

    // Boxes past the largest rendering shrink to fit it with their aspect kept.
    PutU32(enhanced, 8, 0);
    PutU32(enhanced, 12, 0);
    PutU32(enhanced, 16, 10000);
    PutU32(enhanced, 20, 2500);
    ASSERT_TRUE(picture.LoadEnhanced(Write("big.emf", enhanced).c_str(), 640, 480));
    EXPECT_EQ(picture.width, 4096);
    EXPECT_EQ(picture.height, 1024);
    std::vector<std::uint8_t> tall = Placeable(0, 0, 100, 30000, 96);
    tall.insert(tall.end(), plain.begin(), plain.end());
    ASSERT_TRUE(picture.LoadWindows(Write("tall.wmf", tall).c_str(), 640, 480));
    EXPECT_EQ(picture.width, 13);
    EXPECT_EQ(picture.height, 4096);
}

TEST_F(MetafileTest, UndrawnPartsAreWhite) {
    MetafilePicture picture;
    ASSERT_TRUE(picture.LoadWindows(Write("half.wmf", PlainWindowsMetafile()).c_str(), 40, 40));
    const Image& image = *picture.image;
    EXPECT_EQ(image.Row16(3)[3], 0);  // inside the squares
    EXPECT_EQ(image.Row16(36)[36], 0);
    EXPECT_EQ(image.Row16(20)[20], 0xFFFF);  // between them
    EXPECT_EQ(image.Row16(3)[36], 0xFFFF);
    EXPECT_EQ(image.Row16(36)[3], 0xFFFF);
}

TEST_F(MetafileTest, ShortAndOversizedFilesAreRefused) {
    const std::vector<std::uint8_t> plain = PlainWindowsMetafile();
    std::vector<std::uint8_t> enhanced = ReadBytes(TestData("emf/pillow-drawing.emf"));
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
    PutU32(huge, 6, 0x7FFFFFFF);  // claims 4 GB, records run past the bytes after the cut
    huge.resize(huge.size() - 2);
    cases.push_back({"claimed size far past the file", huge, false});
    std::vector<std::uint8_t> wide = Placeable(-30000, 0, 30000, 100, 1);
    wide.insert(wide.end(), plain.begin(), plain.end());
    cases.push_back({"placeable box past the bound", wide, false});
    std::vector<std::uint8_t> reversed = Placeable(100, 0, 0, 100, 96);
    reversed.insert(reversed.end(), plain.begin(), plain.end());
    cases.push_back({"reversed placeable box", reversed, false});
    cases.push_back({"enhanced header cut", {enhanced.begin(), enhanced.begin() + 99}, true});
    cases.push_back({"enhanced data cut", {enhanced.begin(), enhanced.end() - 1}, true});
    std::vector<std::uint8_t> big = enhanced;
    PutU32(big, 16, 70000);
    cases.push_back({"enhanced box past the bound", big, true});
    std::vector<std::uint8_t> flat = enhanced;
    PutU32(flat, 20, 0);
    PutU32(flat, 12, 0);
    cases.push_back({"enhanced box of no height", flat, true});
    std::vector<std::uint8_t> tiny = enhanced;
    PutU32(tiny, 48, 40);
    cases.push_back({"enhanced size smaller than its header", tiny, true});
    std::vector<std::uint8_t> garbage = enhanced;
    std::fill(garbage.begin() + 100, garbage.end(), 0xAB);
    cases.push_back({"enhanced records garbage", garbage, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MetafilePicture picture;
        const std::string path = Write("bad.mf", c.bytes);
        EXPECT_FALSE(c.enhanced ? picture.LoadEnhanced(path.c_str(), 64, 48) : picture.LoadWindows(path.c_str(), 64, 48));
        EXPECT_EQ(picture.image, nullptr);
    }
    MetafilePicture missing;
    EXPECT_FALSE(missing.LoadWindows(folder.File("none.wmf").c_str(), 64, 48));
    EXPECT_FALSE(missing.LoadEnhanced(nullptr, 64, 48));
}

TEST_F(MetafileTest, PictureSourceLoadsMetafilesAndDrawsThemScaled) {
    pictureWidth = 200;
    pictureHeight = 100;
    PictureSource source;
    ASSERT_TRUE(source.LoadPicture(Write("half.WMF", PlainWindowsMetafile()).c_str(), 0, true));
    EXPECT_EQ(source.kind, kindEWMF);
    EXPECT_EQ(source.width, 200);  // no placeable header: the current picture size
    EXPECT_EQ(source.height, 100);
    EXPECT_FALSE(fake.buttons[23].enabled);
    EXPECT_FALSE(fake.buttons[24].enabled);
    Image destination;
    ASSERT_TRUE(AllocateImage(destination, 20, 10, 40, 16));
    source.DrawPicture(&destination);
    EXPECT_EQ(destination.Row16(0)[0], 0);
    EXPECT_EQ(destination.Row16(9)[19], 0);
    EXPECT_EQ(destination.Row16(5)[10], 0xFFFF);

    ASSERT_TRUE(source.LoadPicture(TestData("emf/pillow-drawing.emf").c_str(), 0, true));
    EXPECT_EQ(source.kind, kindEWMF);
    const int emfWidth = source.width;
    EXPECT_GT(emfWidth, 0);
    // A failed load leaves the previous size and no picture.
    EXPECT_FALSE(source.LoadPicture(TestData("wmf/bad/libwmf-Readme.wmf").c_str(), 0, true));
    EXPECT_FALSE(source.HasPicture());
    EXPECT_EQ(source.width, emfWidth);
}

}  // namespace
