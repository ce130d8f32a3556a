// Game images handed to Qt keep their pixels (or Qt's colours of them in the screen's format), drop their
// pitch padding and no longer share memory.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <vector>

#include "core/Image.h"
#include "platform/qt/ImageConvert.h"

using namespace tolvi;

TEST(ToQImage, CopiesPixelsRowByRowWhateverThePitch) {
    Image image;
    ASSERT_TRUE(AllocateImage(image, 3, 2, 10, 16));  // 6 bytes of pixels and 4 of padding per row
    const std::uint16_t pixels[2][3] = {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, 0x1234}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            image.Row16(y)[x] = pixels[y][x];
        image.Row16(y)[3] = 0xAAAA;  // padding that must not show
    }

    const QImage converted = ToQImage(image);
    ASSERT_FALSE(converted.isNull());
    EXPECT_EQ(converted.format(), QImage::Format_RGB16);
    EXPECT_EQ(converted.width(), 3);
    EXPECT_EQ(converted.height(), 2);
    for (int y = 0; y < 2; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(converted.constScanLine(y));
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(row[x], pixels[y][x]) << x << "," << y;
    }
    EXPECT_EQ(converted.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(converted.pixelColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(converted.pixelColor(2, 0), QColor(0, 0, 255));
    EXPECT_EQ(converted.pixelColor(0, 1), QColor(255, 255, 255));

    image.Row16(0)[0] = 0;
    EXPECT_EQ(converted.pixelColor(0, 0), QColor(255, 0, 0));
    FreeImage(image);
}

TEST(ToQImage, GivesANullImageForWhatItCannotShow) {
    Image empty;
    EXPECT_TRUE(ToQImage(empty).isNull());

    Image mask;
    ASSERT_TRUE(AllocateImage(mask, 4, 4, 4, 8));
    EXPECT_TRUE(ToQImage(mask).isNull());
    FreeImage(mask);
}

TEST(ConvertToRgb32, GivesQtsColoursForEveryPixelWhateverThePitch) {
    // Every RGB565 value once, 256 to a row, rows 520 bytes apart.
    std::vector<std::uint8_t> bits(256 * 520, 0xAA);
    for (int v = 0; v < 65536; ++v) {
        std::uint8_t* at = bits.data() + (v / 256) * 520 + (v % 256) * 2;
        at[0] = static_cast<std::uint8_t>(v & 0xFF);
        at[1] = static_cast<std::uint8_t>(v >> 8);
    }
    QImage qt(256, 256, QImage::Format_RGB16);
    for (int y = 0; y < 256; ++y)
        std::memcpy(qt.scanLine(y), bits.data() + y * 520, 512);
    const QImage expected = qt.convertToFormat(QImage::Format_RGB32);

    QImage converted(3, 3, QImage::Format_ARGB32);  // of another size and format: made anew
    ConvertToRgb32(bits.data(), 256, 256, 520, converted);
    ASSERT_EQ(converted.format(), QImage::Format_RGB32);
    ASSERT_EQ(converted.size(), QSize(256, 256));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(converted.pixel(x, y), expected.pixel(x, y)) << "value " << y * 256 + x;
}

// A rectangle of the frame lands in the same place of the kept image, in Qt's colours, and nothing
// around it changes: rectangles that start and end between groups of eight pixels too.
TEST(ConvertToRgb32, ARectangleChangesOnlyItsOwnPixels) {
    constexpr int W = 37, H = 9, Pitch = 80;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(Pitch) * H);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<std::uint8_t>(i * 151 + 7);
    QImage qt(W, H, QImage::Format_RGB16);
    for (int y = 0; y < H; ++y)
        std::memcpy(qt.scanLine(y), bits.data() + y * Pitch, W * 2);
    const QImage expected = qt.convertToFormat(QImage::Format_RGB32);
    const Rect areas[] = {{0, 0, W, H}, {3, 2, 30, 7}, {9, 0, 10, H}, {0, 8, 17, 9}, {29, 1, 37, 5}};
    for (const Rect& area : areas) {
        SCOPED_TRACE(testing::Message() << area.x0 << "," << area.y0 << " " << area.x1 << "," << area.y1);
        QImage kept(W, H, QImage::Format_RGB32);
        kept.fill(0xFF123456u);
        ConvertToRgb32(bits.data(), Pitch, area, kept);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
                ASSERT_EQ(kept.pixel(x, y), inside ? expected.pixel(x, y) : 0xFF123456u) << x << "," << y;
            }
    }
}
