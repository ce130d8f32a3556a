// PNG output of game images.
#include "PngOutput.h"

#include <charconv>

namespace tolvi {

// Converts game images to Qt ones for saving and parses the WIDTHxHEIGHT sizes the commands take.
// The widening repeats the top bits of each channel in its low bits, so full 5-bit and 6-bit
// values both become 255.
QImage ExpandRgb565(const Image& image) {
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        const std::uint16_t* row = image.Row16(y);
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const unsigned p = row[x], r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
            line[x] = qRgb(static_cast<int>((r << 3) | (r >> 2)), static_cast<int>((g << 2) | (g >> 4)),
                           static_cast<int>((b << 3) | (b >> 2)));
        }
    }
    return out;
}

bool SavePng(const QImage& image, const std::string& path) { return image.save(QString::fromStdString(path), "PNG"); }

// Both numbers must use up their whole side of the first 'x', so "800x600" passes and "800x600x2"
// does not. The outputs may already be changed when this returns false.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, width);
    const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    return wError == std::errc() && hError == std::errc() && wEnd == text.data() + x &&
           hEnd == text.data() + text.size() && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace tolvi
