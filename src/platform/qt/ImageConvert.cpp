// RGB565 images into QImages, row by row, since game images may have any pitch.
#include "platform/qt/ImageConvert.h"

#include <cstring>

namespace {

// Four pixels at a time in the compiler's portable vectors (SSE2 or NEON underneath).
using Pixels4 = std::uint16_t __attribute__((vector_size(8)));
using Words4 = std::uint32_t __attribute__((vector_size(16)));

// Each channel's top bits repeated into its low bits, so 31 and 63 become 255.
template <typename T>
T Rgb565ToRgb32(T p) {
    const T r = (p >> 11) << 3 | (p >> 13);
    const T g = (p >> 5 & 0x3F) << 2 | (p >> 9 & 0x03);
    const T b = (p & 0x1F) << 3 | (p >> 2 & 0x07);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

void ConvertToRgb32(const std::uint8_t* bits, int width, int height, int pitch, QImage& to) {
    if (to.width() != width || to.height() != height || to.format() != QImage::Format_RGB32)
        to = QImage(width, height, QImage::Format_RGB32);
    if (!to.isNull())
        ConvertToRgb32(bits, pitch, WholeOf(width, height), to);
}

void ConvertToRgb32(const std::uint8_t* bits, int pitch, const Rect& area, QImage& to) {
    const int width = area.x1 - area.x0;
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* from = bits + static_cast<std::ptrdiff_t>(y) * pitch + area.x0 * 2;
        auto* row = reinterpret_cast<std::uint32_t*>(to.scanLine(y)) + area.x0;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            Pixels4 p;
            std::memcpy(&p, from + x * 2, sizeof p);
            const Words4 out = Rgb565ToRgb32(__builtin_convertvector(p, Words4));
            std::memcpy(row + x, &out, sizeof out);
        }
        for (; x < width; ++x) {
            std::uint16_t p;
            std::memcpy(&p, from + x * 2, sizeof p);
            row[x] = Rgb565ToRgb32(static_cast<std::uint32_t>(p));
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
