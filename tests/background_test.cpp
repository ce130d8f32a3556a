// The background's BMP reader: ImageMagick's BMPs against its own decode, files made byte by byte with
// each field bent in turn, and its refusals of every other BMP.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bmp_test_support.h"
#include "core/PixelFormat.h"
#include "jpeg_test_support.h"
#include "puzzle/Background.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

// The variants a painting program saves, written by ImageMagick: each decodes as ImageMagick decodes it.
TEST(BackgroundFiles, ImageMagicksBmpsDecodeAsItDecodesThem) {
    // The first field is what the writer is asked for, the second the depth the file must then
    // have: 200 colours don't fit 4 bits, so they are stored at 8.
    struct Case {
        int colours;  // 0: true colour
        int bitsPerPixel;
        int width, height;
    };
    // Rows are padded to multiples of 4 bytes, and these widths leave padding at each depth: 37
    // pixels at 4 bits take 19 bytes in a 20-byte row, 130 at 24 bits take 390 in 392. The single
    // pixel has one colour however many are allowed, so it comes out at 1 bit.
    const Case cases[] = {{2, 1, 37, 21},  {16, 4, 37, 21}, {200, 8, 37, 21},
                          {0, 24, 37, 21}, {16, 1, 1, 1},   {0, 24, 130, 3}};
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits, " << c.width << " x " << c.height);
        const std::string path = MagickBmp(folder, "magick.bmp", c.width, c.height, c.colours);
        ASSERT_FALSE(path.empty()) << "ImageMagick is needed";
        // Without this check a change in the depth ImageMagick picks would leave a reader's branch
        // untried while the test still passed.
        ASSERT_EQ(BmpBitsPerPixel(path), c.bitsPerPixel);
        Background b;
        ASSERT_EQ(b.LoadBackground(path.c_str()), 1);
        EXPECT_EQ(b.loaded, 1);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.image.pitch, PlainPitch16(b.width));
        EXPECT_EQ(b.image.width, b.width);
        EXPECT_EQ(b.image.height, b.height);
        // The vectors compare by length too, so a decode that failed and came back empty can't
        // match.
        EXPECT_EQ(BackgroundPixels(b), MagickPixels(path));
    }
}

// The same stored rows read bottom-up and top-down give the same picture upside down, at every depth.
TEST(BackgroundFiles, TopDownRowsAreTheBottomUpRowsTurnedOver) {
    TempFolder folder;
    for (const std::uint16_t bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        BmpFile up;
        up.bitsPerPixel = bits;
        up.height = 5;
        BmpFile down = up;
        // Bytes() writes the rows by the height's absolute value, so the two files differ only in
        // the height field. Row y of the bottom-up picture is stored row 4 - y, which is row 4 - y
        // of the top-down one.
        down.height = -5;
        Background a, b;
        ASSERT_EQ(a.LoadBackground(up.Write(folder.File("up.bmp")).c_str()), 1);
        ASSERT_EQ(b.LoadBackground(down.Write(folder.File("down.bmp")).c_str()), 1);
        ASSERT_EQ(b.height, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < up.width; ++x)
                ASSERT_EQ(a.image.Row16(y)[x], b.image.Row16(4 - y)[x]) << x << ", " << y;
    }
}

// The path is made from the folder, so the folder must stay declared before it. The background
// lives through a whole test: a second Load in the same test meets what the first one left.
class BackgroundBytes : public testing::Test {
protected:
    int Load(const BmpFile& file) { return background.LoadBackground(file.Write(path).c_str()); }
    TempFolder folder;
    std::string path = folder.File("made.bmp");
    Background background;
};

std::uint16_t PaletteColour(unsigned i) { return BmpPaletteColour(i); }

TEST_F(BackgroundBytes, FourBitOddWidthReadsWholeWordRowsAndNibblesHighFirst) {
    BmpFile file;  // 9 x 2, 4 bits: 5 bytes of pixels in an 8-byte row
    // 9 pixels x 4 bits = 36 bits, rounded up to two 32-bit words.
    ASSERT_EQ(file.RowLength(), 8u);
    ASSERT_EQ(Load(file), 1);
    ASSERT_EQ(background.width, 9);
    ASSERT_EQ(background.height, 2);
    // The decoded row is padded as well: 9 pixels of 2 bytes make 18, rounded up to 20.
    EXPECT_EQ(background.image.pitch, 20);
    for (int y = 0; y < 2; ++y) {
        const unsigned stored = 1 - y;  // bottom-up
        for (int x = 0; x < 9; ++x) {
            // For y = 0, x = 3 the stored row is 1 and the byte 16 + 17 = 0x21; x is odd, so the
            // index is the low nibble, 1. Its neighbour x = 2 takes the high nibble, 2.
            const unsigned byte = (stored * 16 + (x / 2) * 17) & 0xFF;
            const unsigned index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            EXPECT_EQ(background.image.Row16(y)[x], PaletteColour(index)) << x << "," << y;
        }
    }
}

TEST_F(BackgroundBytes, HeaderVariantsAreReadOrRefused) {
    struct Case {
        const char* what;
        // Changes a default file, 9 x 2 at 4 bits, which loads as it stands, so a refusal comes
        // from the bend alone.
        std::function<void(BmpFile&)> bend;
        int result;
    };
    // The default palette ends at 14 + 40 + 64 = 118. An extra offset of 100 puts the pixels at
    // 218; one of -16 puts them at 102, in place of the last four entries.
    const Case cases[] = {
        {"plain 4-bit", [](BmpFile&) {}, 1},
        {"1 bit", [](BmpFile& f) { f.bitsPerPixel = 1; }, 1},
        {"8 bits with 20 colours",
         [](BmpFile& f) {
             f.bitsPerPixel = 8;
             // The palette shrinks to 80 bytes with the pixels right behind it. A reader expecting
             // 256 entries would want 1024 bytes, more than the whole file has.
             f.coloursUsed = 20;
         },
         1},
        {"24 bits, top-down",
         [](BmpFile& f) {
             f.bitsPerPixel = 24;
             f.height = -2;
         },
         1},
        {"a gap before the pixels", [](BmpFile& f) { f.extraPixelOffset = 100; }, 1},
        {"pixels over the palette's end", [](BmpFile& f) { f.extraPixelOffset = -16; }, 1},
        {"width 1", [](BmpFile& f) { f.width = 1; }, 1},
        {"nonsense planes", [](BmpFile& f) { f.planes = 7; }, 1},
        {"nonsense file size", [](BmpFile& f) { f.fileSize = 0xFFFFFFFF; }, 1},
        {"nonsense image size", [](BmpFile& f) { f.imageSize = 3; }, 1},
        {"nonsense density", [](BmpFile& f) { f.density = 0x80000000; }, 1},
        {"largest side",
         [](BmpFile& f) {
             // One bit a pixel and a single row keep the file small at the greatest width.
             f.bitsPerPixel = 1;
             f.width = Background::MaxSide;
             f.height = 1;
         },
         1},
        {"12-byte header", [](BmpFile& f) { f.headerSize = 12; }, 0},
        {"108-byte header", [](BmpFile& f) { f.headerSize = 108; }, 0},
        {"run-length compression", [](BmpFile& f) { f.compression = 2; }, 0},
        {"bit fields",
         [](BmpFile& f) {
             f.bitsPerPixel = 16;
             f.compression = 3;
         },
         0},
        {"16 bits", [](BmpFile& f) { f.bitsPerPixel = 16; }, 0},
        {"32 bits", [](BmpFile& f) { f.bitsPerPixel = 32; }, 0},
        {"2 bits", [](BmpFile& f) { f.bitsPerPixel = 2; }, 0},
        {"0 bits", [](BmpFile& f) { f.bitsPerPixel = 0; }, 0},
        {"17 colours for 4 bits", [](BmpFile& f) { f.coloursUsed = 17; }, 0},
        {"width 0", [](BmpFile& f) { f.width = 0; }, 0},
        {"negative width", [](BmpFile& f) { f.width = -9; }, 0},
        {"height 0", [](BmpFile& f) { f.height = 0; }, 0},
        {"most negative height", [](BmpFile& f) { f.height = INT_MIN; }, 0},
        {"one past the widest",
         [](BmpFile& f) {
             f.bitsPerPixel = 1;
             // The row is written in full, so the width is the only ground for refusal, not
             // missing pixels.
             f.width = Background::MaxSide + 1;
             f.height = 1;
         },
         0},
        {"one past the tallest", [](BmpFile& f) { f.height = -(Background::MaxSide + 1); }, 0},
        {"last pixel byte missing", [](BmpFile& f) { f.cutFromEnd = 1; }, 0},
        {"pixels missing", [](BmpFile& f) { f.cutFromEnd = 16; }, 0},
        {"palette cut", [](BmpFile& f) { f.cutFromEnd = 16 + 40; }, 0},
        {"information header cut", [](BmpFile& f) { f.cutFromEnd = 16 + 64 + 20; }, 0},
        {"file header only", [](BmpFile& f) { f.cutFromEnd = 16 + 64 + 40; }, 0},
    };
    // The cuts above count back from the end: 16 bytes of pixels, 64 of palette, 40 of information
    // header. Cutting 16 + 40 leaves six palette entries, and cutting all three leaves the 14-byte
    // file header.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpFile file;
        c.bend(file);
        EXPECT_EQ(Load(file), c.result);
        EXPECT_EQ(background.loaded, c.result);
        // The image has pixels exactly when the load succeeded, also when a refused file follows a
        // loaded one on the same background.
        EXPECT_EQ(background.image.bits != nullptr, c.result == 1);
        EXPECT_STREQ(background.path, path.c_str());  // kept either way
    }
}

TEST_F(BackgroundBytes, OneBitPixelsGoThroughTheirTwoColours) {
    BmpFile file;
    // At 9 pixels the row runs one bit into a second byte, so the step from byte to byte is tested
    // too.
    file.bitsPerPixel = 1;
    ASSERT_EQ(Load(file), 1);
    // Stored row 1 (the top) starts with byte 16 = 0b00010000: pixel 3 is colour 1, the rest colour 0.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(background.image.Row16(0)[x], PaletteColour(x == 3 ? 1 : 0)) << x;
    // Its second byte is 17 = 0b00010001: pixel 8 is its first bit, colour 0.
    EXPECT_EQ(background.image.Row16(0)[8], PaletteColour(0));
}

// Its palette has 20 colours and most stored bytes index beyond them: those pixels are black.
TEST_F(BackgroundBytes, IndicesPastAShortPaletteAreBlack) {
    BmpFile file;
    file.bitsPerPixel = 8;
    file.coloursUsed = 20;
    ASSERT_EQ(Load(file), 1);
    int beyond = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x) {
            // In the top row, stored row 1, x = 0 gives index 16, which has a colour, and x = 1
            // gives 33, which is black.
            const unsigned index = ((file.height - 1 - y) * 16 + x * 17) & 0xFF;
            beyond += index >= 20;
            ASSERT_EQ(background.image.Row16(y)[x], index < 20 ? PaletteColour(index) : 0) << x << ", " << y;
        }
    // Makes sure the black case really came up; otherwise the loop could pass on valid indices
    // alone.
    EXPECT_GT(beyond, 0);
}

TEST_F(BackgroundBytes, AFailedLoadEmptiesWhatWasLoaded) {
    // Something must be loaded first, or the empty state below would prove nothing.
    ASSERT_EQ(Load(BmpFile{}), 1);
    BmpFile broken;
    broken.compression = 1;
    EXPECT_EQ(Load(broken), 0);
    EXPECT_EQ(background.loaded, 0);
    EXPECT_EQ(background.image.bits, nullptr);

    // A file that can't be opened still leaves its name in the path.
    EXPECT_EQ(background.LoadBackground("/no/such/folder/x.bmp"), 0);
    EXPECT_STREQ(background.path, "/no/such/folder/x.bmp");
    // With its terminator this name takes maxPathBytes + 1 bytes. The path ends up empty, neither
    // cut short nor left at the previous name.
    const std::string tooLong(maxPathBytes, 'a');
    EXPECT_EQ(background.LoadBackground(tooLong.c_str()), 0);
    EXPECT_STREQ(background.path, "");
}

TEST_F(BackgroundBytes, ReloadsFromItsOwnPath) {
    ASSERT_EQ(Load(BmpFile{}), 1);
    // A copy, since the reload replaces the image it is compared with.
    const std::vector<std::uint16_t> first = BackgroundPixels(background);
    // The argument is the very buffer the load stores the path in, so clearing or overwriting that
    // buffer before the name is used would break this.
    EXPECT_EQ(background.LoadBackground(background.path), 1);
    EXPECT_STREQ(background.path, path.c_str());
    EXPECT_EQ(BackgroundPixels(background), first);
}

}  // namespace
