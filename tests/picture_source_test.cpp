// The picture source: the file-type dispatch by name and by content, loading and unloading, drawing with the overlay, and
// the commands with their animation-button requests.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "jpeg_test_support.h"
#include "pictures/AnimationButtons.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "png_test_support.h"
#include "temp_folder.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

struct DispatchCase {
    const char* path;
    PictureFileType type;
};

// GoogleTest finds this by argument lookup and prints the path for a failing case in place of the
// struct's raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ByTheLastThreeCharacters) { EXPECT_EQ(PictureFileTypeOf(GetParam().path), GetParam().type); }

// No file has to exist for these names, since the path text alone decides. The near misses fail on
// their last three characters: "picture.jpeg" ends in "peg", a trailing space gives "pg ", a
// trailing slash "pg/", and "pg" or an empty name has fewer than three to compare.
INSTANTIATE_TEST_SUITE_P(
    Names, Dispatch,
    testing::Values(
        DispatchCase{"photo.jpg", PictureFileType::Jpeg}, DispatchCase{"PHOTO.JPG", PictureFileType::Jpeg},
        DispatchCase{"/pics/Photo.JpG", PictureFileType::Jpeg},
        DispatchCase{"photojpg", PictureFileType::Jpeg},  // no dot needed
        DispatchCase{"jpg", PictureFileType::Jpeg}, DispatchCase{"clip.AVI", PictureFileType::Video},
        DispatchCase{"clip.avi", PictureFileType::Video}, DispatchCase{"scene.ZVK", PictureFileType::Archive},
        DispatchCase{"C:\\Pics\\Frog.zvk", PictureFileType::Archive},
        DispatchCase{"drawing.wmf", PictureFileType::WindowsMetafile},
        DispatchCase{"drawing.WMF", PictureFileType::WindowsMetafile},
        DispatchCase{"drawing.emf", PictureFileType::EnhancedMetafile},
        DispatchCase{"drawing.Emf", PictureFileType::EnhancedMetafile}, DispatchCase{"shot.png", PictureFileType::Png},
        DispatchCase{"SHOT.PNG", PictureFileType::Png}, DispatchCase{"picture.bmp", PictureFileType::None},
        DispatchCase{"picture.jpeg", PictureFileType::None}, DispatchCase{"picture.jpg ", PictureFileType::None},
        DispatchCase{"folder.jpg/", PictureFileType::None}, DispatchCase{"picture.jp", PictureFileType::None},
        DispatchCase{"pg", PictureFileType::None}, DispatchCase{"", PictureFileType::None}));

class PictureSourceTest : public testing::Test {
protected:
    // The game holds a plain pointer to the fake host. Because fake is declared before game, it is
    // destroyed after it, and the pointer stays valid for the game's whole life.
    void SetUp() override { game.host = &fake; }

    // Writes a file into the scratch folder; returns its path.
    std::string Place(const std::vector<std::uint8_t>& bytes, const std::string& name) {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    FakeHost fake;
    Game game;
    TempFolder folder;
};

// A picture image the way the puzzle keeps one: pitch exactly width x 2.
struct PictureImage {
    // The vector is sized and filled before the body runs, so its storage is ready when image.bits
    // is pointed at it. It must not be resized afterwards.
    PictureImage(int width, int height, std::uint16_t fill) : memory(static_cast<std::size_t>(width) * height, fill) {
        image.width = width;
        image.height = height;
        image.pitch = width * 2;
        image.bits = reinterpret_cast<std::uint8_t*>(memory.data());
    }
    // Indexing by width alone works because the pitch leaves no gap between rows, unlike a canvas
    // with spare bytes.
    std::uint16_t At(int x, int y) const { return memory[static_cast<std::size_t>(y) * image.width + x]; }
    Image image;
    std::vector<std::uint16_t> memory;
};

TEST_F(PictureSourceTest, LoadsAJpegWhateverTheCaseOfItsName) {
    for (const char* name : {"PHOTO.JPG", "photo.jpg", "photojpg"}) {
        SCOPED_TRACE(name);
        // The fake host is shared by the three rounds. Clearing its record makes the count below
        // speak for this load and not for an earlier one.
        fake.buttons.clear();
        const std::string path = Place(PhotoJpeg(128, 128), name);
        PictureSource source;
        EXPECT_TRUE(source.LoadPicture(
            {fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), -2, false));
        EXPECT_TRUE(source.HasPicture());
        EXPECT_EQ(source.kind, KindJPEG);
        EXPECT_EQ(source.width, 128);
        EXPECT_EQ(source.height, 128);
        EXPECT_STREQ(source.fileName, path.c_str());
        // The last two arguments come back as given: -2 as the sound value, and false as a playing
        // flag of 0.
        EXPECT_EQ(source.soundValue, -2);
        EXPECT_EQ(source.playing, 0);
        // A still picture disables the animation pair.
        ASSERT_EQ(fake.buttons.count(PlayAnimationCommand), 1u);
        EXPECT_FALSE(fake.buttons[PlayAnimationCommand].enabled);
        EXPECT_FALSE(fake.buttons[StopAnimationCommand].enabled);
    }
}

// The end of the name picks the reader, so good JPEG bytes under one of these names are not tried
// as a JPEG. The load fails, yet the path and the playing flag are still taken over from the call.
TEST_F(PictureSourceTest, NamesOfAnotherKindLoadNothingAndTouchNoButton) {
    for (const char* name : {"photo.avi", "photo.zvk", "photo.wmf", "photo.emf"}) {
        SCOPED_TRACE(name);
        const std::string path = Place(PhotoJpeg(128, 128), name);  // JPEG bytes under another type
        PictureSource source;
        EXPECT_FALSE(source.LoadPicture(
            {fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), 0, true));
        EXPECT_FALSE(source.HasPicture());
        EXPECT_EQ(source.kind, 0u);
        EXPECT_STREQ(source.fileName, path.c_str());
        EXPECT_EQ(source.playing, 1);
    }
    // An empty and a null path are both refused on one source, and both leave an empty file name,
    // not a null one.
    PictureSource source;
    EXPECT_FALSE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           "", 0, true));
    EXPECT_FALSE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           nullptr, 0, true));
    EXPECT_STREQ(source.fileName, "");
    // The record is not cleared anywhere in this test, so this covers the four named loads and the
    // two without a name.
    EXPECT_TRUE(fake.buttons.empty());
}

// A small JPEG and a small PNG made here, and bytes that are neither.
std::vector<std::uint8_t> SmallJpeg() { return EncodeJpeg(std::vector<std::uint8_t>(6 * 4 * 3, 90), 6, 4, 3, JCS_RGB); }
// Fifteen grey samples make 5 x 3 pixels at one byte each.
std::vector<std::uint8_t> SmallPng() {
    return pngtest::MakePng(pngtest::Spec(5, 3, PNG_COLOR_TYPE_GRAY, 8, std::vector<std::uint8_t>(15, 200)));
}
std::vector<std::uint8_t> Text() { return {'n', 'o', 't', 'e', 's', '\n'}; }

// A file the player names is known by its content whatever its name; a stored name by its end, and
// only an end that names no kind by its content.
TEST_F(PictureSourceTest, KindsComeFromTheContentOfNamedFilesAndTheEndOfStoredNames) {
    // Each row gives the same bytes to both loaders. "photo.jpeg" ends in "peg" and "photo" in
    // "oto", which name no kind, so the stored name falls back to the content and loads.
    // "photo.png" does name a kind, so LoadPicture stays with PNG and fails on the JPEG bytes,
    // while LoadNamedPicture looks at the bytes and succeeds.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t named;  // the kind LoadNamedPicture gives; 0: nothing loads
        std::uint32_t stored;  // the kind LoadPicture gives
    } const cases[] = {
        {"photo.jpg", SmallJpeg(), KindJPEG, KindJPEG},
        {"photo.jpeg", SmallJpeg(), KindJPEG, KindJPEG},  // as a new puzzle of the player's .jpeg file saves it
        {"PHOTO.JPEG", SmallJpeg(), KindJPEG, KindJPEG},
        {"photo", SmallJpeg(), KindJPEG, KindJPEG},
        {"photo.bmp", SmallJpeg(), KindJPEG, KindJPEG},
        {"photo.png", SmallJpeg(), KindJPEG, 0},
        {"photo.wmf", SmallJpeg(), KindJPEG, 0},
        {"shot.jpg", SmallPng(), KindPNG, 0},  // the end names JPEG, and these bytes are none
        {"notes.jpg", Text(), 0, 0},
        {"empty.jpg", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        WriteBytes(path, c.bytes);
        // Two separate sources keep the result of the first load from showing up in the checks on
        // the second.
        PictureSource named, stored;
        EXPECT_EQ(named.LoadNamedPicture(
                      {fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                       game.pictureWidth, game.pictureHeight},
                      path.c_str(), 0, false),
                  c.named != 0);
        EXPECT_EQ(named.kind, c.named);
        // The path is kept even for the rows where nothing loads.
        EXPECT_STREQ(named.fileName, path.c_str());
        EXPECT_EQ(stored.LoadPicture(
                      {fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                       game.pictureWidth, game.pictureHeight},
                      path.c_str(), 0, false),
                  c.stored != 0);
        EXPECT_EQ(stored.kind, c.stored);
    }
}

TEST_F(PictureSourceTest, OnlyRegularFilesAreReadForTheirMarks) {
    const std::string pipe = folder.File("pipe.jpg");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
    // reader that skipped the file-type check would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string inner = folder.File("folder.jpg");
    // A directory with a picture's ending tells the check for a regular file apart from a check
    // that the path merely exists.
    std::filesystem::create_directory(inner);
    for (const std::string& path : {pipe, inner, folder.File("missing.jpg")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(PictureFileTypeOfFile(path.c_str()), PictureFileType::None);  // and it does not wait
        PictureSource source;
        EXPECT_FALSE(source.LoadNamedPicture(
            {fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), 0, false));
    }
    EXPECT_EQ(PictureFileTypeOfFile(nullptr), PictureFileType::None);
}

// The bytes of a literal (its own zeros included), then zeros up to `size`.
template <std::size_t N>
std::vector<std::uint8_t> Head(const char (&text)[N], std::size_t size = 0) {
    // N counts the literal's closing zero, hence N - 1. Taking the length from the array type
    // keeps zeros inside the literal, where a string-length call would stop: "\x01\0\0\0" gives
    // four bytes, not one.
    std::vector<std::uint8_t> bytes(text, text + N - 1);
    // The size pads but does not cut, so a literal longer than it stays whole. With the default of
    // 0 the bytes are returned as written.
    if (bytes.size() < size)
        bytes.resize(size, 0);
    return bytes;
}

// An enhanced metafile's first 44 bytes: record type 1, and its mark at 40 unless another is given.
std::vector<std::uint8_t> EnhancedHead(const char (&mark)[5] = " EMF") {
    // Four bytes of record type padded to 40 put the mark at offsets 40 to 43.
    std::vector<std::uint8_t> bytes = Head("\x01\0\0\0", 40);
    // The array has five places for the literal's closing zero, and four of them are copied.
    bytes.insert(bytes.end(), mark, mark + 4);
    return bytes;
}

TEST(PictureMarks, TellTheKindFromTheFirstBytes) {
    using Type = PictureFileType;
    // Most kinds are paired with a near miss that differs in one respect. A RIFF file counts as
    // video only if "AVI " follows at byte 8, so a wave file is refused. In the Windows metafile
    // rows bytes 2 and 3 give a header length of 9, and bytes 4 and 5 a version of 0x0300 or
    // 0x0100, low byte first. The enhanced head cut at 42 bytes ends inside its mark, which needs
    // 44.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> head;
        Type type;
    } const cases[] = {
        {"JPEG", Head("\xFF\xD8\xFF\xE0"), Type::Jpeg},
        {"JPEG of three bytes", Head("\xFF\xD8\xFF"), Type::Jpeg},
        {"JPEG start without a marker after it", Head("\xFF\xD8\x00"), Type::None},
        {"PNG", Head("\x89PNG\r\n\x1A\n"), Type::Png},
        {"PNG signature cut", Head("\x89PNG\r\n\x1A"), Type::None},
        {"AVI", Head("RIFF\x10\0\0\0AVI LIST"), Type::Video},
        {"RIFF wave", Head("RIFF\x10\0\0\0WAVEfmt "), Type::None},
        {"archive", Head("0cra", 40), Type::Archive},
        {"placeable metafile", Head("\xD7\xCD\xC6\x9A", 22), Type::WindowsMetafile},
        {"Windows metafile on disk, version 3", Head("\x02\0\x09\0\0\x03", 18), Type::WindowsMetafile},
        {"Windows metafile in memory, version 1", Head("\x01\0\x09\0\0\x01", 18), Type::WindowsMetafile},
        {"Windows metafile header of another length", Head("\x01\0\x0A\0\0\x03", 18), Type::None},
        {"Windows metafile of an unknown version", Head("\x01\0\x09\0\0\x02", 18), Type::None},
        {"enhanced metafile", EnhancedHead(), Type::EnhancedMetafile},
        {"enhanced metafile of another mark", EnhancedHead("EMF "), Type::None},
        {"enhanced metafile cut before its mark", Head("\x01\0\0\0", 42), Type::None},
        {"BMP", Head("BM\x36\0\0\0", 54), Type::None},
        {"text", Head("photo.jpg"), Type::None},
        {"nothing", {}, Type::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFileTypeOfBytes(c.head), c.type) << c.what;
}

// One source is used for all the loads here, because the point is what a failure does to the state
// left by an earlier success.
TEST_F(PictureSourceTest, AFailedLoadDropsThePreviousPicture) {
    PictureSource source;
    const std::vector<std::uint8_t> photo = PhotoJpeg(128, 128);
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Place(photo, "photo.jpg").c_str(), 0, true));
    // The braces build a new vector from the first 300 bytes of the good photo, so the file still
    // begins as a JPEG and the failure comes from decoding, not from the name or the mark.
    const std::string broken = Place({photo.begin(), photo.begin() + 300}, "broken.jpg");  // its scan never starts
    EXPECT_FALSE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           broken.c_str(), 0, true));
    EXPECT_FALSE(source.HasPicture());
    EXPECT_EQ(source.kind, 0u);
    EXPECT_EQ(source.width, 0);
    EXPECT_EQ(source.height, 0);
    // The name follows the latest attempt, while the kind and size of the earlier picture are
    // gone.
    EXPECT_STREQ(source.fileName, broken.c_str());

    // Drawing after a failed load leaves the destination as it was, so a caller keeps whatever the
    // image held before.
    PictureImage destination(8, 8, 0x1234);
    source.DrawPicture(&destination.image);
    for (std::uint16_t pixel : destination.memory)
        ASSERT_EQ(pixel, 0x1234);

    // A path too long to keep for saving is refused, not cut to another name.
    const std::string tooLong = "/" + std::string(maxPathBytes - 5, 'x') + ".jpg";
    EXPECT_FALSE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           tooLong.c_str(), 0, true));
    EXPECT_STREQ(source.fileName, "");
}

TEST_F(PictureSourceTest, UnloadKeepsKindSizeAndOverlay) {
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Place(PhotoJpeg(7, 7), "seven.jpg").c_str(), 0, true));
    // The overlay holds a plain pointer to this local byte. It serves as an address to compare and
    // is not drawn from in this test.
    const std::uint8_t index = 0;
    source.overlay.pixels = &index;
    // Unloading differs from a failed load: the picture goes, but its kind and size stay readable,
    // and the overlay stays attached for the next picture.
    source.UnloadPicture();
    EXPECT_FALSE(source.HasPicture());
    EXPECT_EQ(source.kind, KindJPEG);
    EXPECT_EQ(source.width, 7);
    EXPECT_EQ(source.overlay.pixels, &index);
}

TEST_F(PictureSourceTest, DrawsAOnePixelPictureOverTheWholeDestination) {
    PictureSource source;
    const std::string path = Place(PhotoJpeg(1, 1), "one.jpg");
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           path.c_str(), 0, true));
    std::int32_t width = 0, height = 0;
    // A second decode of the same file, made apart from the source, supplies the expected colour.
    const auto decoded = DecodeJpegFile(path.c_str(), width, height);
    ASSERT_TRUE(decoded);
    // The destination is neither square nor a single pixel, so the one source pixel has to be
    // stretched in both directions, to 13 x 9 = 117 equal pixels.
    PictureImage destination(13, 9, 0x1234);
    source.DrawPicture(&destination.image);
    for (std::uint16_t pixel : destination.memory)
        ASSERT_EQ(pixel, decoded[0]);
}

TEST_F(PictureSourceTest, DrawsAtNativeSizeAsDecodedThenTheOverlay) {
    PictureSource source;
    const std::string path = Place(PhotoJpeg(227, 149), "photo.jpg");
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           path.c_str(), 0, true));
    std::int32_t width = 0, height = 0;
    const auto decoded = DecodeJpegFile(path.c_str(), width, height);
    ASSERT_TRUE(decoded);

    // A 2 x 1 overlay of palette colours 0xF800 (index 1) and 0x001F (index 2).
    std::uint8_t indices[2] = {1, 2};
    source.overlay.palette[1] = 0xF800;
    source.overlay.palette[2] = 0x001F;
    source.overlay.width = 2;
    source.overlay.height = 1;
    source.overlay.pixels = indices;

    // The destination has the decoded size, so no scaling comes between and the pixels can be
    // compared exactly.
    PictureImage destination(width, height, 0);
    source.DrawPicture(&destination.image);
    EXPECT_EQ(destination.At(0, 0), 0xF800);
    EXPECT_EQ(destination.At(1, 0), 0x001F);
    // Row 0 starts at x = 2 because the overlay covers its first two pixels; the rows below start
    // at 0.
    for (int y = 0; y < height; ++y)
        for (int x = (y == 0 ? 2 : 0); x < width; ++x)
            ASSERT_EQ(destination.At(x, y), decoded[static_cast<std::size_t>(y) * width + x]) << x << ", " << y;
}

// The overlay is complete here, with a size, a colour and a pixel, so the missing picture is the
// one thing left to stop the drawing.
TEST_F(PictureSourceTest, WithoutAPictureTheOverlayIsNotDrawnEither) {
    PictureSource source;
    std::uint8_t index = 1;
    source.overlay.palette[1] = 0xFFFF;
    source.overlay.width = source.overlay.height = 1;
    source.overlay.pixels = &index;
    PictureImage destination(4, 4, 0x1234);
    source.DrawPicture(&destination.image);
    EXPECT_EQ(destination.At(0, 0), 0x1234);
}

TEST_F(PictureSourceTest, CommandsWithoutAPictureChangeNothing) {
    PictureSource source;
    // The flag is set by hand because nothing is loaded. CommandStSt with value 0 clears it when
    // there is a picture, so a flag still at 1 shows that the command was ignored.
    source.playing = 1;
    for (std::uint32_t command : {CommandStSt, CommandPON, CommandPlFF, CommandSOON, CommandSOFF})
        EXPECT_EQ(source.ControlPicture(fake, command, 0, true), 0);
    EXPECT_EQ(source.playing, 1);
    EXPECT_TRUE(fake.buttons.empty());
}

struct ControlCase {
    std::uint32_t command;
    std::int32_t value;
    bool animationPlaying;
    std::uint8_t playing;  // the flag afterwards, from 1 at load
};

// The command is printed in hexadecimal and the stream set back to decimal before the value, since
// the hex setting would otherwise stick.
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << std::hex << c.command << std::dec << " value " << c.value
         << (c.animationPlaying ? " playing" : " standing");
}

// Joining the fixture with the parameter interface gives these cases the same fake host, game and
// scratch folder as the plain picture source tests.
class PictureSourceControl : public PictureSourceTest, public testing::WithParamInterface<ControlCase> {};

// On a still picture only StSt changes anything of the source: its playing flag. Every command then
// shows the animation action available: stop while the puzzle's animation plays, play while it stands.
TEST_P(PictureSourceControl, StillPictureKeepsOnlyTheFlagAndButtonsFollowThePuzzle) {
    const ControlCase& c = GetParam();
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Place(PhotoJpeg(7, 7), "seven.jpg").c_str(), 0, true));
    EXPECT_EQ(source.ControlPicture(fake, c.command, c.value, c.animationPlaying), 0);
    EXPECT_EQ(source.playing, c.playing);
    EXPECT_EQ(source.kind, KindJPEG);
    EXPECT_EQ(source.width, 7);
    // Exactly one of the pair is hidden. The animation state passed to ControlPicture decides
    // which one, not the source's own playing flag: StSt with 0 clears the flag yet still shows
    // stop if the puzzle's animation plays.
    EXPECT_EQ(fake.buttons[PlayAnimationCommand].hidden, c.animationPlaying);
    EXPECT_EQ(fake.buttons[StopAnimationCommand].hidden, !c.animationPlaying);
}

// StSt treats its value as zero or nonzero: 0 takes the flag from 1 to 0, while 5 and -1 both end
// at 1. The other four commands are given 0 as well and leave the flag at 1, so the value matters
// to StSt alone.
INSTANTIATE_TEST_SUITE_P(Commands, PictureSourceControl,
                         testing::Values(ControlCase{CommandStSt, 0, true, 0}, ControlCase{CommandStSt, 0, false, 0},
                                         ControlCase{CommandStSt, 5, false, 1}, ControlCase{CommandStSt, -1, true, 1},
                                         ControlCase{CommandPlFF, 0, false, 1}, ControlCase{CommandPON, 0, true, 1},
                                         ControlCase{CommandSOFF, 0, true, 1}, ControlCase{CommandSOON, 0, false, 1}));

TEST(AnimationButtons, ShowTheAvailableActionAndEnableAsAPair) {
    FakeHost fake;
    ShowAnimationButtons(fake, true);
    EXPECT_TRUE(fake.buttons[PlayAnimationCommand].hidden);
    EXPECT_FALSE(fake.buttons[StopAnimationCommand].hidden);
    // The second call has to bring back the button the first one hid, so each call must set both
    // sides of the pair and not just hide one.
    ShowAnimationButtons(fake, false);
    EXPECT_FALSE(fake.buttons[PlayAnimationCommand].hidden);
    EXPECT_TRUE(fake.buttons[StopAnimationCommand].hidden);
    // Enabling works on both buttons at once, whichever of them is hidden.
    EnableAnimationButtons(fake, false);
    EXPECT_FALSE(fake.buttons[PlayAnimationCommand].enabled);
    EXPECT_FALSE(fake.buttons[StopAnimationCommand].enabled);
    EnableAnimationButtons(fake, true);
    EXPECT_TRUE(fake.buttons[PlayAnimationCommand].enabled);
    EXPECT_TRUE(fake.buttons[StopAnimationCommand].enabled);
}

TEST_F(PictureSourceTest, AMissingOverlayResourceLeavesNoOverlay) {
    PictureSource source;
    const std::uint8_t index = 0;
    // A stale pointer and position are planted first, so the nulls and zeros below prove that a
    // failed lookup clears the old overlay instead of leaving it in place.
    source.overlay.pixels = &index;
    source.overlay.x = 4;
    source.LoadOverlay("TICK");  // the built-in puzzle names a type the program does not carry
    EXPECT_EQ(source.overlay.pixels, nullptr);
    EXPECT_EQ(source.overlay.x, 0);
}

TEST_F(PictureSourceTest, TheTimerOverlayIsDrawnOverTheTopLeftOfEveryFrame) {
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           Place(PhotoJpeg(640, 480), "still.jpg").c_str(), 0, true));
    // The overlay is loaded separately from the picture and then drawn by the same DrawPicture
    // call.
    source.LoadOverlay("TIMER");
    ASSERT_NE(source.overlay.pixels, nullptr);
    EXPECT_EQ(source.overlay.width, 224);
    EXPECT_EQ(source.overlay.height, 25);

    Image frame;
    // The pitch of 1280 bytes is 640 pixels of two bytes each. Frame and picture have the same
    // size, so no scaling blurs the comparison.
    ASSERT_TRUE(AllocateImage(frame, 640, 480, 1280, 16));
    source.DrawPicture(&frame);
    Image plain;
    ASSERT_TRUE(AllocateImage(plain, 640, 480, 1280, 16));
    // A second source with the same photo and no overlay gives the picture as it looks without the
    // strip, which serves as the reference for the area around it.
    PictureSource bare;
    ASSERT_TRUE(
        bare.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                          game.pictureWidth, game.pictureHeight},
                         Place(PhotoJpeg(640, 480), "still.jpg").c_str(), 0, true));
    bare.DrawPicture(&plain);
    // Inside the strip every pixel is the overlay's; below and right of it the picture is untouched.
    for (int y = 0; y < 25; ++y) {
        // Stored rows run from the bottom up, so frame row 0 takes stored row 24, at offset 24 x
        // 224 = 5376, and frame row 24 takes stored row 0.
        const std::uint8_t* indices = source.overlay.pixels + static_cast<std::size_t>(24 - y) * 224;
        for (int x = 0; x < 224; ++x)
            ASSERT_EQ(frame.Row16(y)[x], source.overlay.palette[indices[x]]) << x << "," << y;
    }
    // Below the strip a sample is enough: rows 25, 62 and so on up to 469, and columns 0 to 615 in
    // steps of 41, give 13 x 16 = 208 pixels.
    for (int y = 25; y < 480; y += 37)
        for (int x = 0; x < 640; x += 41)
            ASSERT_EQ(frame.Row16(y)[x], plain.Row16(y)[x]);
    // Column 300 lies right of the 224-pixel strip in a row that the strip does cover, which the
    // sampled rows do not reach.
    EXPECT_EQ(frame.Row16(0)[300], plain.Row16(0)[300]);
}

}  // namespace
