// The picture overlay: reading its TGA with bounds and layout checks, and drawing it bottom row first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "jpeg_test_support.h"
#include "pictures/PictureOverlay.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

// A TGA of the overlay's layout: palette entry i is (blue i, green 255 - i, red i / 2); pixels are
// index(x, row) with row 0 the first stored (bottom) row.
std::vector<std::uint8_t> MakeTga(int width, int height, const std::function<std::uint8_t(int, int)>& index) {
    // The first 18 bytes are the header. Sizes are stored low byte first, so a width of 300
    // becomes 44, 1 in bytes 12 and 13, and the pair 0, 1 in bytes 5 and 6 means 256 palette
    // entries. The refusal test edits these positions by index, so their order must stay as it is.
    std::vector<std::uint8_t> tga = {0,
                                     1,
                                     1,
                                     0,
                                     0,
                                     0,
                                     1,
                                     24,
                                     0,
                                     0,
                                     0,
                                     0,
                                     static_cast<std::uint8_t>(width),
                                     static_cast<std::uint8_t>(width >> 8),
                                     static_cast<std::uint8_t>(height),
                                     static_cast<std::uint8_t>(height >> 8),
                                     8,
                                     0};
    // 256 entries of three bytes add 768, which puts the first pixel byte at 18 + 768 = 786.
    for (int i = 0; i < 256; ++i) {
        tga.push_back(static_cast<std::uint8_t>(i));
        tga.push_back(static_cast<std::uint8_t>(255 - i));
        tga.push_back(static_cast<std::uint8_t>(i / 2));
    }
    // Rows follow each other without padding, so the pixel part is exactly width x height bytes.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            tga.push_back(index(x, row));
    return tga;
}

// PackPixel takes red, green, blue, the reverse of the stored order. Entry 10 is stored as 10,
// 245, 5 and packed here from 5, 245, 10.
std::uint16_t PaletteColour(int i) {
    return PackPixel(static_cast<unsigned>(i / 2), static_cast<unsigned>(255 - i), static_cast<unsigned>(i));
}

// A destination with 4 spare bytes at the end of each row, filled with a marker colour.
struct Canvas {
    // As RGB565 this is red 2, green 17, blue 20. A MakeTga entry with that blue has an index near
    // 160 and so a green near 23 of 63, so no palette colour can pass for the marker.
    static constexpr std::uint16_t marker = 0x1234;
    Canvas(int width, int height) {
        image.width = width;
        image.height = height;
        // The pitch counts bytes while memory counts 16-bit pixels: width 5 gives 14 bytes, or 7
        // pixels, of which the last two are spare.
        image.pitch = width * 2 + 4;
        memory.assign(static_cast<std::size_t>(image.pitch / 2) * height, marker);
        // The image points into the vector's storage, so memory must not be resized after this.
        image.bits = reinterpret_cast<std::uint8_t*>(memory.data());
    }
    // x is not checked against the width, which lets the tests read the spare pixels at x = width
    // and width + 1.
    std::uint16_t At(int x, int y) const { return memory[static_cast<std::size_t>(y) * (image.pitch / 2) + x]; }
    Image image;
    std::vector<std::uint16_t> memory;
};

TEST(PictureOverlay, ReadsTheColourMapAsBlueGreenRed) {
    const std::vector<std::uint8_t> tga =
        MakeTga(3, 2, [](int x, int row) { return static_cast<std::uint8_t>(x + 3 * row); });
    PictureOverlay overlay;
    ASSERT_TRUE(ReadOverlay(overlay, tga));
    EXPECT_EQ(overlay.width, 3);
    EXPECT_EQ(overlay.height, 2);
    // The overlay points into the caller's bytes and keeps no copy of the pixels, so tga has to
    // outlive it.
    EXPECT_EQ(overlay.pixels, tga.data() + 786);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(overlay.palette[i], PaletteColour(i)) << "entry " << i;
}

TEST(PictureOverlay, DrawsTheLastStoredRowOnTop) {
    const std::vector<std::uint8_t> tga =
        MakeTga(3, 2, [](int x, int row) { return static_cast<std::uint8_t>(10 * row + x); });
    PictureOverlay overlay;
    ASSERT_TRUE(ReadOverlay(overlay, tga));
    Canvas canvas(5, 4);
    DrawOverlay(overlay, canvas.image);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(canvas.At(x, 0), PaletteColour(10 + x));  // stored row 1 is the top row
        EXPECT_EQ(canvas.At(x, 1), PaletteColour(x));
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (x >= 3 || y >= 2) {
                // The pixels right of and below the 3 x 2 overlay still hold the marker.
                EXPECT_EQ(canvas.At(x, y), Canvas::marker) << x << ", " << y;
            }
    // A row is 7 pixels long in memory, so index 5 is the first spare one after the 5 visible.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(canvas.memory[static_cast<std::size_t>(y) * 7 + 5], Canvas::marker) << "row padding " << y;
}

// With 5 stored rows and 2 visible ones, canvas row 0 shows stored row 4 (indices 64 to 67) and
// row 1 shows stored row 3 (48 to 51). Height is lost from the bottom of the picture, not from its
// top.
TEST(PictureOverlay, IsCutAtTheRightAndBottomEdges) {
    const std::vector<std::uint8_t> tga =
        MakeTga(6, 5, [](int x, int row) { return static_cast<std::uint8_t>(16 * row + x); });
    PictureOverlay overlay;
    ASSERT_TRUE(ReadOverlay(overlay, tga));
    Canvas canvas(4, 2);
    DrawOverlay(overlay, canvas.image);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.At(x, y), PaletteColour(16 * (4 - y) + x));
        EXPECT_EQ(canvas.At(4, y), Canvas::marker);
        EXPECT_EQ(canvas.At(5, y), Canvas::marker);
    }
}

TEST(PictureOverlay, RefusesWhatIsNotItsLayoutOrTooShort) {
    const std::vector<std::uint8_t> good = MakeTga(4, 3, [](int x, int) { return static_cast<std::uint8_t>(x); });
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
        bool accepted;
    };
    // The unchanged file is 786 + 12 = 798 bytes. Cutting it to 785 leaves the palette one byte
    // short, and setting byte 13 to 0xFF makes the width 0xFF04 = 65284, far beyond the 12 pixel
    // bytes present.
    const std::vector<Case> cases = {
        {"as made", [](std::vector<std::uint8_t>&) {}, true},
        {"one trailing byte more", [](std::vector<std::uint8_t>& t) { t.push_back(0); }, true},
        {"one pixel byte short", [](std::vector<std::uint8_t>& t) { t.pop_back(); }, false},
        {"header only", [](std::vector<std::uint8_t>& t) { t.resize(18); }, false},
        {"colour map cut", [](std::vector<std::uint8_t>& t) { t.resize(785); }, false},
        {"nothing", [](std::vector<std::uint8_t>& t) { t.clear(); }, false},
        {"identification field", [](std::vector<std::uint8_t>& t) { t[0] = 4; }, false},
        {"no colour map", [](std::vector<std::uint8_t>& t) { t[1] = 0; }, false},
        {"run-length coded", [](std::vector<std::uint8_t>& t) { t[2] = 9; }, false},
        {"map from index 1", [](std::vector<std::uint8_t>& t) { t[3] = 1; }, false},
        {"map of 255 entries",
         [](std::vector<std::uint8_t>& t) {
             t[5] = 255;
             t[6] = 0;
         },
         false},
        {"16-bit map entries", [](std::vector<std::uint8_t>& t) { t[7] = 16; }, false},
        {"16-bit pixels", [](std::vector<std::uint8_t>& t) { t[16] = 16; }, false},
        {"top row first", [](std::vector<std::uint8_t>& t) { t[17] = 0x20; }, false},
        {"right to left", [](std::vector<std::uint8_t>& t) { t[17] = 0x10; }, false},
        {"zero width", [](std::vector<std::uint8_t>& t) { t[12] = 0; }, false},
        {"zero height", [](std::vector<std::uint8_t>& t) { t[14] = 0; }, false},
        {"larger than its data", [](std::vector<std::uint8_t>& t) { t[13] = 0xFF; }, false},
    };
    const std::uint8_t sentinel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> tga = good;
        c.change(tga);
        PictureOverlay overlay;
        // Stale values go in first, so the checks below prove that ReadOverlay clears the pixel
        // pointer on refusal and resets the position whether or not it accepts.
        overlay.pixels = &sentinel;
        overlay.x = overlay.y = 3;
        EXPECT_EQ(ReadOverlay(overlay, tga), c.accepted);
        EXPECT_EQ(overlay.pixels != nullptr, c.accepted);
        EXPECT_EQ(overlay.x, 0);
        EXPECT_EQ(overlay.y, 0);
    }
}

// The size is set but the pixel pointer is left as constructed, so it alone has to stop the
// drawing.
TEST(PictureOverlay, WithoutPixelsDrawsNothing) {
    PictureOverlay overlay;
    overlay.width = overlay.height = 4;
    Canvas canvas(4, 4);
    DrawOverlay(overlay, canvas.image);
    for (std::uint16_t pixel : canvas.memory)
        ASSERT_EQ(pixel, Canvas::marker);
}

// A file of the overlay's layout, odd-sized and drawn bottom row first, reads to FFmpeg's decode of it,
// packed to RGB565.
TEST(PictureOverlayFiles, MatchAnIndependentDecode) {
    TempFolder folder;
    const std::string path = folder.File("overlay.tga");
    // The index wraps at 256: the last pixel is 36 x 7 + 4 x 50 = 452, stored as 196.
    const std::vector<std::uint8_t> tga =
        MakeTga(37, 5, [](int x, int row) { return static_cast<std::uint8_t>(x * 7 + row * 50); });
    WriteBytes(path, tga);
    PictureOverlay overlay;
    ASSERT_TRUE(ReadOverlay(overlay, tga));
    const std::vector<std::uint8_t> rgb = FfmpegRgb(path);
    ASSERT_EQ(rgb.size(), 37u * 5 * 3) << "FFmpeg is needed";
    Canvas canvas(37, 5);
    DrawOverlay(overlay, canvas.image);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x) {
            // The decode is read top row first, three bytes a pixel without row padding, so canvas
            // row y is compared with decoded row y although the file stores its rows the other way
            // up.
            const std::uint8_t* s = &rgb[(static_cast<std::size_t>(y) * 37 + x) * 3];
            ASSERT_EQ(canvas.At(x, y), PackPixel(s[0], s[1], s[2])) << x << ", " << y;
        }
}

}  // namespace
