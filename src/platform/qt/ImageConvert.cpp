// RGB565 images into QImages, row by row, since game images may have any pitch.
#include "platform/qt/ImageConvert.h"

#include <cstring>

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
