// RGB565 images into QImages, row by row, since game images may have any pitch.
#include "platform/qt/ImageConvert.h"

#include <cstring>

namespace tolvi {

namespace {

// Eight pixels at a time in the compiler's portable vectors (SSE2 or NEON underneath).
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

// Each channel's top bits repeated into its low bits, so 31 and 63 become 255.
std::uint32_t Rgb565ToRgb32(std::uint32_t p) {
    const std::uint32_t r = (p >> 11) << 3 | (p >> 13);
    const std::uint32_t g = (p >> 5 & 0x3F) << 2 | (p >> 9 & 0x03);
    const std::uint32_t b = (p & 0x1F) << 3 | (p >> 2 & 0x07);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The same for eight pixels, the channels worked out in 16-bit lanes: green and blue make the low half
// of each output word, the opaque alpha and red the high half, and interleaving the two halves gives
// the words in pixel order.
void Rgb565ToRgb32x8(const std::uint8_t* from, std::uint32_t* to) {
    Pixels8 p;
    std::memcpy(&p, from, sizeof p);
    const Pixels8 r = (p >> 11) << 3 | (p >> 13);
    const Pixels8 g = (p >> 5 & 0x3F) << 2 | (p >> 9 & 0x03);
    const Pixels8 b = (p & 0x1F) << 3 | (p >> 2 & 0x07);
    const Pixels8 low = g << 8 | b;
    const Pixels8 high = r | 0xFF00;
    const Pixels8 first = __builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11);
    const Pixels8 second = __builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + 4, &second, sizeof second);
}

}  // namespace

void ConvertToRgb32(const std::uint8_t* bits, int width, int height, int pitch, QImage& to) {
    if (to.width() != width || to.height() != height || to.format() != QImage::Format_RGB32)
        to = QImage(width, height, QImage::Format_RGB32);
    if (!to.isNull())
        ConvertToRgb32(bits, pitch, WholeOf(width, height), to);
}

void ConvertToRgb32(const std::uint8_t* bits, int pitch, const Rect& area, QImage& to) {
    if (area.Empty())
        return;
    ConvertToRgb32(bits, pitch, area, to.scanLine(area.y0) + static_cast<std::ptrdiff_t>(area.x0) * 4,
                   to.bytesPerLine());
}

void ConvertToRgb32(const std::uint8_t* bits, int pitch, const Rect& area, std::uint8_t* to, qsizetype toPitch) {
    const int width = area.x1 - area.x0;
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* from = bits + static_cast<std::ptrdiff_t>(y) * pitch + area.x0 * 2;
        auto* row = reinterpret_cast<std::uint32_t*>(to + static_cast<qsizetype>(y - area.y0) * toPitch);
        int x = 0;
        for (; x + 8 <= width; x += 8)
            Rgb565ToRgb32x8(from + x * 2, row + x);
        for (; x < width; ++x) {
            std::uint16_t p;
            std::memcpy(&p, from + x * 2, sizeof p);
            row[x] = Rgb565ToRgb32(p);
        }
    }
}

QImage ToQImage(const Image& image) {
    // Plain-memory images may leave the depth unset; those are colour images too.
    const bool colour = image.bitsPerPixel == 16 || image.bitsPerPixel == 0;
    if (!image.bits || image.width <= 0 || image.height <= 0 || !colour || image.pitch < image.width * 2)
        return QImage();
    QImage converted(image.width, image.height, QImage::Format_RGB16);
    if (converted.isNull())
        return QImage();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 2;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(converted.scanLine(y), image.Row8(y), rowBytes);
    return converted;
}

}  // namespace tolvi
