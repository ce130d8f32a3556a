// Image files through QImage, which needs no application object for decoding.
#include "packing/PngInput.h"

#include <unistd.h>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "platform/files/RegularFile.h"

namespace tolvi {

bool LoadImageFile(const std::string& path, RgbaImage& image) {
    // Opened here, so that only a regular file is read and a FIFO never blocks the packer.
    const int fd = OpenRegularFile(path.c_str());
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    QImage loaded = QImageReader(&file).read();
    if (loaded.isNull())
        return false;
    loaded = loaded.convertToFormat(QImage::Format_ARGB32);
    image.width = loaded.width();
    image.height = loaded.height();
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(loaded.constScanLine(y));
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] = row[x];
    }
    return true;
}

}  // namespace tolvi
