// PNG pictures: every colour type and depth decoded to the RGB565 pixels expected, transparency laid
// over white, bad files refused cleanly, and PNG files loaded by the picture source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/PixelFormat.h"
#include "jpeg_test_support.h"
#include "pictures/PictureSource.h"
#include "pictures/PngPicture.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "png_test_support.h"
#include "temp_folder.h"

using namespace tolvi;

using namespace pngtest;

namespace {

// One row of the parameter table. The spec is turned into a PNG file by MakePng, and `expected`
// has to hold exactly width x height packed pixels, since its length sets how far the check reads
// into the decoded picture.
struct DecodeCase {
    const char* name;
    PngSpec spec;
    std::vector<std::uint16_t> expected;  // the pixels, row by row
};

// GoogleTest finds this overload by argument lookup and prints the case's name when a test fails,
// in place of a dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class PngDecode : public testing::TestWithParam<DecodeCase> {};

// Runs once for each row of the table below: the spec is written by libpng, decoded from memory
// and compared pixel by pixel.
TEST_P(PngDecode, GivesThePixelsExpected) {
    const DecodeCase& c = GetParam();
    const std::vector<std::uint8_t> file = MakePng(c.spec);
    // MakePng returns an empty file when libpng rejects the spec, so a mistake in the table stops
    // here and is not taken for a decoder failure.
    ASSERT_FALSE(file.empty());
    std::int32_t width = 0, height = 0;
    const auto pixels = DecodePngMemory(file.data(), file.size(), width, height);
    // Must be an assertion that ends the test, because the loop below indexes the returned pixels.
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, c.spec.width);
    ASSERT_EQ(height, c.spec.height);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(pixels[i], c.expected[i]) << "pixel " << i;
}

constexpr std::uint16_t White = PackPixel(255, 255, 255);

// Half-covered red over white: (255 x 128 + 255 x 127 + 127) / 255 = 255 for red, (0 + 255 x 127 + 127) / 255
// = 127 for green and blue.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngDecode,
    testing::Values(
        DecodeCase{"rgb8",
                   Spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 10, 200, 30}),
                   {PackPixel(255, 0, 0), PackPixel(10, 200, 30)}},
        DecodeCase{"grey8",
                   Spec(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255}),
                   {PackPixel(0, 0, 0), PackPixel(128, 128, 128), White}},
        // 1-bit grey, two rows of 3 pixels packed into one byte each.
        DecodeCase{
            "grey1", Spec(3, 2, PNG_COLOR_TYPE_GRAY, 1, {0b10100000, 0b01000000}), {White, 0, White, 0, White, 0}},
        DecodeCase{"palette",
                   Spec(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}),
                   {PackPixel(0, 0, 255), PackPixel(255, 0, 0), PackPixel(0, 255, 0)}},
        // Entry 0 fully transparent, entry 1 opaque: the hole shows white.
        DecodeCase{"palette with transparency",
                   Spec(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{0, 0, 0}, {0, 0, 255}}, {0, 255}),
                   {White, PackPixel(0, 0, 255)}},
        DecodeCase{"rgba8",
                   Spec(3, 1, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 255, 255, 0, 0, 128, 0, 0, 0, 0}),
                   {PackPixel(255, 0, 0), PackPixel(255, 127, 127), White}},
        DecodeCase{"grey alpha", Spec(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 0, 0}), {0, White}},
        // 16-bit samples are sRGB like 8-bit ones: 0x8000 is mid grey (128), not linear light.
        DecodeCase{"rgb16",
                   Spec(2, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}),
                   {PackPixel(255, 0, 0), PackPixel(128, 128, 128)}},
        DecodeCase{"grey16", Spec(1, 1, PNG_COLOR_TYPE_GRAY, 16, {0x80, 0x00}), {PackPixel(128, 128, 128)}},
        DecodeCase{"rgba16 half covered",
                   Spec(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x80}),
                   {PackPixel(255, 127, 127)}},
        DecodeCase{"interlaced",
                   Spec(3, 3, PNG_COLOR_TYPE_GRAY, 8, {0, 255, 0, 255, 0, 255, 0, 255, 0}, {}, {}, true),
                   {0, White, 0, White, 0, White, 0, White, 0}}));

// A 4 x 2 RGB picture to damage in the failure cases.
std::vector<std::uint8_t> GoodFile() {
    // 24 samples are 4 x 2 pixels of 3 bytes each, all of value 90. MakePng divides them by the
    // height, which gives 12 bytes a row.
    PngSpec spec = Spec(4, 2, PNG_COLOR_TYPE_RGB, 8, std::vector<std::uint8_t>(24, 90));
    return MakePng(spec);
}

// Each case has its own kind of damage, and each must give the same answer: a null result and a
// size set to 0 x 0.
TEST(PngDecodeFailure, BadBytesGiveNullAndNoSize) {
    const std::vector<std::uint8_t> good = GoodFile();
    // Guards the fixed offsets below, which reach 33 bytes in from the start and 20 bytes back
    // from the end.
    ASSERT_GT(good.size(), 40u);
    std::vector<std::uint8_t> badSignature = good;
    badSignature[1] = 'Q';
    std::vector<std::uint8_t> badHeaderCrc = good;
    // The signature takes 8 bytes, then come the chunk's length (4), its type (4) and its data
    // (13), so the CRC fills bytes 29 to 32. Flipping all bits of one byte is certain to change
    // it.
    badHeaderCrc[29] ^= 0xFF;  // inside the IHDR chunk's CRC
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 33);  // signature and header only
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 bytes of the
    // chunk before it: its CRC and the end of its data.
    std::vector<std::uint8_t> cutData(good.begin(), good.end() - 20);  // the image data stops short
    // After the header, a text chunk that claims a gigabyte of data but holds four bytes.
    std::vector<std::uint8_t> hugeChunk(good.begin(), good.begin() + 33);
    // PNG lengths are big-endian, so 40 00 00 00 is 0x40000000, or 1,073,741,824 bytes. The
    // letters are cast to int because a braced list in a range loop needs a single element type.
    for (int b :
         {0x40, 0x00, 0x00, 0x00, int{'t'}, int{'E'}, int{'X'}, int{'t'}, int{'a'}, int{'b'}, int{'c'}, int{'d'}})
        hugeChunk.push_back(static_cast<std::uint8_t>(b));
    // The remaining good chunks follow, but by the claimed length they count as data of the text
    // chunk.
    hugeChunk.insert(hugeChunk.end(), good.begin() + 33, good.end());
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"bad signature", badSignature},
        {"bad header crc", badHeaderCrc},
        {"no image data", noData},
        {"cut image data", cutData},
        {"chunk longer than the file", hugeChunk},
    };
    for (const auto& [name, bytes] : cases) {
        // Starting from -1 shows that the decoder itself writes the zeros on failure.
        std::int32_t width = -1, height = -1;
        EXPECT_EQ(DecodePngMemory(bytes.data(), bytes.size(), width, height), nullptr) << name;
        EXPECT_EQ(width, 0) << name;
        EXPECT_EQ(height, 0) << name;
    }
}

// The last argument limits the number of pixels. The picture has 4 x 2 = 8, so a limit of 7
// refuses it and a limit of 8 still lets it through.
TEST(PngDecodeFailure, APictureOverTheLimitIsRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> good = GoodFile();
    std::int32_t width = -1, height = -1;
    EXPECT_EQ(DecodePngMemory(good.data(), good.size(), width, height, 7), nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_NE(DecodePngMemory(good.data(), good.size(), width, height, 8), nullptr);
    EXPECT_EQ(width, 4);
}

// Gives each test a game tied to a fake host and a folder for the picture files it writes.
class PngSourceTest : public testing::Test {
protected:
    void SetUp() override { game.host = &fake; }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    // Declared before `game`, which keeps a pointer to it: members are destroyed in reverse order,
    // so the host outlives the game.
    FakeHost fake;
    Game game;
    TempFolder folder;
};

// The capital letters in the file's extension also check that the PNG kind is recognised whatever
// the case.
TEST_F(PngSourceTest, LoadsAsAStillPictureAndDrawsStretched) {
    // Left pixel red, right pixel blue, stretched over a 4 x 2 picture image.
    const std::string path = Write("Shot.PNG", MakePng(Spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 0, 255})));
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           path.c_str(), 0, true));
    EXPECT_EQ(source.kind, KindPNG);
    EXPECT_EQ(source.width, 2);
    EXPECT_EQ(source.height, 1);
    // A still picture has nothing to play, so both animation buttons must be off after loading.
    EXPECT_FALSE(fake.buttons[PlayAnimationCommand].enabled);
    EXPECT_FALSE(fake.buttons[StopAnimationCommand].enabled);
    // The filler is neither red (0xF800) nor blue (0x001F), so a pixel that was not drawn fails
    // the comparison.
    std::vector<std::uint16_t> bits(8, 0x1234);
    Image destination;
    destination.bits = reinterpret_cast<std::uint8_t*>(bits.data());
    destination.width = 4;
    destination.height = 2;
    // Bytes per row: 4 pixels of 2 bytes, with no padding, so the 8 elements of `bits` are exactly
    // the two rows.
    destination.pitch = 8;
    destination.bitsPerPixel = 16;
    source.DrawPicture(&destination);
    const std::uint16_t red = PackPixel(255, 0, 0), blue = PackPixel(0, 0, 255);
    // Each source pixel covers two columns and both rows, with no blended colour where red meets
    // blue.
    EXPECT_EQ(bits, (std::vector<std::uint16_t>{red, red, blue, blue, red, red, blue, blue}));
}

TEST_F(PngSourceTest, ABrokenPngOrAPngUnderAnotherNameLoadsNothing) {
    const std::vector<std::uint8_t> good = GoodFile();
    // 40 bytes hold the signature, the whole header chunk and the first 7 bytes of the next chunk,
    // so the file starts well and then breaks off.
    const std::string broken = Write("broken.png", {good.begin(), good.begin() + 40});
    const std::string renamed = Write("renamed.jpg", good);  // read as a JPEG, which it is not
    // One source is used for all three paths, so it must be empty after each failed load and ready
    // for the next.
    PictureSource source;
    for (const std::string& path : {broken, renamed, folder.File("missing.png")}) {
        EXPECT_FALSE(source.LoadPicture(
            {fake, game.soundSystem, LargestPictureSize(fake, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), 0, true))
            << path;
        EXPECT_FALSE(source.HasPicture());
        EXPECT_EQ(source.width, 0);
        // Kind 0 goes with having no picture.
        EXPECT_EQ(source.kind, 0u);
    }
}

}  // namespace
