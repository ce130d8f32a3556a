// Game images handed to Qt keep their pixels (or Qt's colours of them in the screen's format), drop their
// pitch padding and no longer share memory.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <vector>

#include "display/Image.h"
#include "platform/qt/ImageConvert.h"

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
