// Image files through QImage, which needs no application object for decoding.
#include "archive/PngInput.h"

#include <QImage>

// Decodes the file with Qt and copies it into an unpadded array, pixel (x, y) at y * width + x. On
// failure the image is left untouched.
bool LoadImageFile(const std::string& path, RgbaImage& image) {
    QImage loaded(QString::fromStdString(path));
    if (loaded.isNull()) return false;
    // Gives one 32-bit 0xAARRGGBB value per pixel whatever the file's depth, which the QRgb cast
    // below relies on.
    loaded = loaded.convertToFormat(QImage::Format_ARGB32);
    image.width = loaded.width();
    image.height = loaded.height();
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(loaded.constScanLine(y));
        for (int x = 0; x < image.width; ++x) image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] = row[x];
    }
    return true;
}
