// The background's BMP reader against ImageMagick on real files, and its refusals of every other BMP.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/Background.h"
#include "display/PixelFormat.h"
#include "jpeg_test_support.h"

using namespace jpegtest;

namespace {

std::vector<std::uint16_t> Pixels(const Background& b) {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < b.image.height; ++y)
        for (int x = 0; x < b.image.width; ++x)
            out.push_back(b.image.Row16(y)[x]);
    return out;
}

// ImageMagick's decode of the file packed to RGB565; empty when it cannot decode.
std::vector<std::uint16_t> MagickPixels(const std::string& path) {
    const std::vector<std::uint8_t> rgb = MagickSamples(path, "rgb");
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        out.push_back(PackPixel(rgb[i], rgb[i + 1], rgb[i + 2]));
    return out;
}

TEST(BackgroundFiles, EveryGoodFileDecodesAsImageMagickDecodesIt) {
    ASSERT_FALSE(MagickPixels(TestData("bmp/pillow-rgb24.bmp")).empty()) << "ImageMagick is needed";
    const std::vector<std::string> names = FilesIn("bmp");
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = TestData("bmp/" + name);
        Background b;
        ASSERT_EQ(b.LoadBackground(path.c_str()), 1);
        EXPECT_EQ(b.loaded, 1);
        EXPECT_EQ(b.image.pitch, PlainPitch16(b.width));
        EXPECT_EQ(b.image.width, b.width);
        EXPECT_EQ(b.image.height, b.height);
        const std::vector<std::uint16_t> expected = MagickPixels(path);
        // ImageMagick gives a one-entry 1-bit palette's missing colour as its first; we show it black.
        if (name == "pillow-pal1p1.bmp")
            continue;
        EXPECT_EQ(Pixels(b), expected);
    }
}

TEST(BackgroundFiles, TopDownAndBottomUpGiveTheSameImage) {
    const std::pair<const char*, const char*> pairs[] = {
        {"imagers-Info_1_Bit.bmp", "imagers-Info_1_Bit_Top_Down.bmp"},
        {"imagers-Info_4_Bit.bmp", "imagers-Info_4_Bit_Top_Down.bmp"},
        {"imagers-Info_8_Bit.bmp", "imagers-Info_8_Bit_Top_Down.bmp"},
        {"imagers-Info_R8_G8_B8.bmp", "imagers-Info_R8_G8_B8_Top_Down.bmp"},
        {"pillow-pal8.bmp", "pillow-pal8topdown.bmp"},
    };
    for (const auto& [up, down] : pairs) {
        SCOPED_TRACE(up);
        Background a, b;
        ASSERT_EQ(a.LoadBackground(TestData(std::string("bmp/") + up).c_str()), 1);
        ASSERT_EQ(b.LoadBackground(TestData(std::string("bmp/") + down).c_str()), 1);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(Pixels(a), Pixels(b));
    }
}

TEST(BackgroundFiles, UnsupportedVariantsAreRefused) {
    for (const std::string& name : FilesIn("bmp/unsupported")) {
        SCOPED_TRACE(name);
        Background b;
        EXPECT_EQ(b.LoadBackground(TestData("bmp/unsupported/" + name).c_str()), 0);
        EXPECT_EQ(b.loaded, 0);
        EXPECT_EQ(b.image.bits, nullptr);
    }
}

TEST(BackgroundFiles, CorruptFilesAreRefusedOrReadWithinTheirBounds) {
    // Files with nonsense only in fields the reader does not use (planes, density, image and file
    // sizes), with indices past a short palette, or with pixels that overlap the palette still load
    // within their bounds; everything else is refused.
    const std::vector<std::string> loads = {"pillow-badplanes.bmp",   "pillow-baddens1.bmp",    "pillow-baddens2.bmp",
                                            "pillow-badbitssize.bmp", "pillow-badfilesize.bmp", "pillow-pal8badindex.bmp",
                                            "pillow-mmap_error.bmp"};
    for (const std::string& name : FilesIn("bmp/bad")) {
        SCOPED_TRACE(name);
        const bool expected = std::find(loads.begin(), loads.end(), name) != loads.end();
        Background b;
        EXPECT_EQ(b.LoadBackground(TestData("bmp/bad/" + name).c_str()), expected ? 1 : 0);
        EXPECT_EQ(b.loaded != 0, expected);
        if (expected) {
            EXPECT_EQ(b.width, 127);
            EXPECT_EQ(b.height, 64);
        }
    }
}

TEST(BackgroundFiles, IndicesPastAShortPaletteAreBlack) {
    // Its palette has 101 colours and some pixels index beyond it.
    const std::string path = TestData("bmp/bad/pillow-pal8badindex.bmp");
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 54u + 101 * 4 + 128 * 64);
    Background b;
    ASSERT_EQ(b.LoadBackground(path.c_str()), 1);
    int beyond = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 127; ++x)
            if (bytes[54 + 101 * 4 + (63 - y) * 128 + x] >= 101) {
                ++beyond;
                ASSERT_EQ(b.image.Row16(y)[x], 0) << x << "," << y;
            }
    EXPECT_GT(beyond, 0);
}

// A small BMP made byte by byte, so each header field can be bent in turn.
struct BmpFile {
    std::int32_t width = 9;
    std::int32_t height = 2;  // positive: bottom-up
    std::uint16_t bitsPerPixel = 4;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t extraPixelOffset = 0;
    std::size_t cutFromEnd = 0;

    std::uint32_t PaletteEntries() const { return bitsPerPixel > 8 ? 0 : coloursUsed ? coloursUsed : 1u << bitsPerPixel; }
    std::size_t RowLength() const { return (static_cast<std::size_t>(width > 0 ? width : 1) * bitsPerPixel + 31) / 32 * 4; }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> b;
        auto u16 = [&](unsigned v) {
            b.push_back(static_cast<std::uint8_t>(v));
            b.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto u32 = [&](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        const std::uint32_t offset = 14 + 40 + PaletteEntries() * 4 + extraPixelOffset;
        const std::size_t rows = static_cast<std::size_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
        b.push_back('B');
        b.push_back('M');
        u32(0);
        u32(0);
        u32(offset);
        u32(headerSize);
        u32(static_cast<std::uint32_t>(width));
        u32(static_cast<std::uint32_t>(height));
        u16(1);
        u16(bitsPerPixel);
        u32(compression);
        u32(0);
        u32(0);
        u32(0);
        u32(coloursUsed);
        u32(0);
        // Palette entry i is blue i * 16, green 255 - i * 16, red i * 8.
        for (std::uint32_t i = 0; i < PaletteEntries(); ++i) {
            b.push_back(static_cast<std::uint8_t>(i * 16));
            b.push_back(static_cast<std::uint8_t>(255 - i * 16));
            b.push_back(static_cast<std::uint8_t>(i * 8));
            b.push_back(0);
        }
        b.resize(offset, 0xEE);
        // Stored row r holds bytes r * 16 + k: both nibbles differ from byte to byte and row to row.
        for (std::size_t r = 0; r < (rows < 64 ? rows : 64); ++r)
            for (std::size_t k = 0; k < RowLength(); ++k)
                b.push_back(static_cast<std::uint8_t>(r * 16 + k * 17));
        b.resize(b.size() - cutFromEnd);
        return b;
    }
};

class BackgroundBytes : public testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("tolvi-bmp-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bmp"))
                   .string();
    }
    void TearDown() override { std::filesystem::remove(path); }
    int Load(const BmpFile& file) {
        WriteBytes(path, file.Bytes());
        return background.LoadBackground(path.c_str());
    }
    std::string path;
    Background background;
};

std::uint16_t PaletteColour(unsigned i) { return PackPixel(i * 8, 255 - i * 16, i * 16); }

TEST_F(BackgroundBytes, FourBitOddWidthReadsWholeWordRowsAndNibblesHighFirst) {
    BmpFile file;  // 9 x 2, 4 bits: 5 bytes of pixels in an 8-byte row
    ASSERT_EQ(file.RowLength(), 8u);
    ASSERT_EQ(Load(file), 1);
    ASSERT_EQ(background.width, 9);
    ASSERT_EQ(background.height, 2);
    EXPECT_EQ(background.image.pitch, 20);
    for (int y = 0; y < 2; ++y) {
        const unsigned stored = 1 - y;  // bottom-up
        for (int x = 0; x < 9; ++x) {
            const unsigned byte = (stored * 16 + (x / 2) * 17) & 0xFF;
            const unsigned index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            EXPECT_EQ(background.image.Row16(y)[x], PaletteColour(index)) << x << "," << y;
        }
    }
}

TEST_F(BackgroundBytes, HeaderVariantsAreReadOrRefused) {
    struct Case {
        const char* what;
        std::function<void(BmpFile&)> bend;
        int result;
    };
    const Case cases[] = {
        {"plain 4-bit", [](BmpFile&) {}, 1},
        {"1 bit", [](BmpFile& f) { f.bitsPerPixel = 1; }, 1},
        {"8 bits with 20 colours", [](BmpFile& f) { f.bitsPerPixel = 8; f.coloursUsed = 20; }, 1},
        {"24 bits, top-down", [](BmpFile& f) { f.bitsPerPixel = 24; f.height = -2; }, 1},
        {"a gap before the pixels", [](BmpFile& f) { f.extraPixelOffset = 100; }, 1},
        {"width 1", [](BmpFile& f) { f.width = 1; }, 1},
        {"largest side", [](BmpFile& f) { f.bitsPerPixel = 1; f.width = Background::MaxSide; f.height = 1; }, 1},
        {"12-byte header", [](BmpFile& f) { f.headerSize = 12; }, 0},
        {"108-byte header", [](BmpFile& f) { f.headerSize = 108; }, 0},
        {"run-length compression", [](BmpFile& f) { f.compression = 2; }, 0},
        {"bit fields", [](BmpFile& f) { f.bitsPerPixel = 16; f.compression = 3; }, 0},
        {"16 bits", [](BmpFile& f) { f.bitsPerPixel = 16; }, 0},
        {"32 bits", [](BmpFile& f) { f.bitsPerPixel = 32; }, 0},
        {"2 bits", [](BmpFile& f) { f.bitsPerPixel = 2; }, 0},
        {"0 bits", [](BmpFile& f) { f.bitsPerPixel = 0; }, 0},
        {"17 colours for 4 bits", [](BmpFile& f) { f.coloursUsed = 17; }, 0},
        {"width 0", [](BmpFile& f) { f.width = 0; }, 0},
        {"negative width", [](BmpFile& f) { f.width = -9; }, 0},
        {"height 0", [](BmpFile& f) { f.height = 0; }, 0},
        {"most negative height", [](BmpFile& f) { f.height = INT_MIN; }, 0},
        {"one past the widest", [](BmpFile& f) { f.bitsPerPixel = 1; f.width = Background::MaxSide + 1; f.height = 1; }, 0},
        {"one past the tallest", [](BmpFile& f) { f.height = -(Background::MaxSide + 1); }, 0},
        {"last pixel byte missing", [](BmpFile& f) { f.cutFromEnd = 1; }, 0},
        {"pixels missing", [](BmpFile& f) { f.cutFromEnd = 16; }, 0},
        {"palette cut", [](BmpFile& f) { f.cutFromEnd = 16 + 40; }, 0},
        {"information header cut", [](BmpFile& f) { f.cutFromEnd = 16 + 64 + 20; }, 0},
        {"file header only", [](BmpFile& f) { f.cutFromEnd = 16 + 64 + 40; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpFile file;
        c.bend(file);
        EXPECT_EQ(Load(file), c.result);
        EXPECT_EQ(background.loaded, c.result);
        EXPECT_EQ(background.image.bits != nullptr, c.result == 1);
        EXPECT_STREQ(background.path, path.c_str());  // kept either way
    }
}

TEST_F(BackgroundBytes, OneBitPixelsGoThroughTheirTwoColours) {
    BmpFile file;
    file.bitsPerPixel = 1;
    ASSERT_EQ(Load(file), 1);
    // Stored row 1 (the top) starts with byte 16 = 0b00010000: pixel 3 is colour 1, the rest colour 0.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(background.image.Row16(0)[x], PaletteColour(x == 3 ? 1 : 0)) << x;
    // Its second byte is 17 = 0b00010001: pixel 8 is its first bit, colour 0.
    EXPECT_EQ(background.image.Row16(0)[8], PaletteColour(0));
}

TEST_F(BackgroundBytes, AFailedLoadEmptiesWhatWasLoaded) {
    ASSERT_EQ(Load(BmpFile{}), 1);
    BmpFile broken;
    broken.compression = 1;
    EXPECT_EQ(Load(broken), 0);
    EXPECT_EQ(background.loaded, 0);
    EXPECT_EQ(background.image.bits, nullptr);

    EXPECT_EQ(background.LoadBackground("/no/such/folder/x.bmp"), 0);
    EXPECT_STREQ(background.path, "/no/such/folder/x.bmp");
    const std::string tooLong(maxPathBytes, 'a');
    EXPECT_EQ(background.LoadBackground(tooLong.c_str()), 0);
    EXPECT_STREQ(background.path, "");
}

TEST_F(BackgroundBytes, ReloadsFromItsOwnPath) {
    ASSERT_EQ(Load(BmpFile{}), 1);
    const std::vector<std::uint16_t> first = Pixels(background);
    EXPECT_EQ(background.LoadBackground(background.path), 1);
    EXPECT_STREQ(background.path, path.c_str());
    EXPECT_EQ(Pixels(background), first);
}

}  // namespace
