// PNG decoding through libpng's simplified reader, which keeps its own error handling inside the
// library, then the composition over white and the RGB565 packing.
#include "pictures/PngPicture.h"

#include <png.h>

#include <cstdio>
#include <new>

#include "display/PixelFormat.h"
#include "persistence/FileBytes.h"

namespace {

// Over white: an opaque component stays, a clear one becomes 255.
std::uint8_t OverWhite(std::uint8_t component, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((component * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Whether every chunk before IEND lies inside the bytes. libpng allocates a chunk's buffer from its
// declared length before reading it, so a few bytes claiming a gigabyte would cost a gigabyte.
bool ChunksFit(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t SignatureBytes = 8;
    constexpr std::size_t ChunkFrameBytes = 12;  // length, type and CRC around the chunk's data
    std::size_t at = SignatureBytes;
    while (at < size) {
        if (size - at < ChunkFrameBytes)
            return false;
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
        if (length > size - at - ChunkFrameBytes)
            return false;
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D';
        at += ChunkFrameBytes + length;
        if (end)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<std::uint16_t[]> DecodePngMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                 std::int32_t& height, std::int64_t maxPixels) {
    width = height = 0;
    if (!data || size == 0 || !ChunksFit(data, size))
        return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return nullptr;
    const std::int64_t count = std::int64_t{image.width} * image.height;
    if (image.width == 0 || image.height == 0 || count > maxPixels) {
        png_image_free(&image);
        return nullptr;
    }
    // 8-bit sRGB with a straight (not premultiplied) alpha, whatever the file holds. 16-bit samples
    // without gamma information are taken as sRGB like 8-bit ones (screenshots and drawings are), not
    // as linear light, so that a 16-bit file looks as its 8-bit twin does.
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const std::size_t bytes = static_cast<std::size_t>(count) * 4;
    std::unique_ptr<std::uint8_t[]> rgba(new (std::nothrow) std::uint8_t[bytes]);
    std::unique_ptr<std::uint16_t[]> pixels(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(count)]);
    if (!rgba || !pixels) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, rgba.get(), 0, nullptr)) {
        png_image_free(&image);  // the reader frees itself on failure; this is harmless then
        return nullptr;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba.get() + i * 4;
        pixels[static_cast<std::size_t>(i)] = PackPixel(OverWhite(p[0], p[3]), OverWhite(p[1], p[3]), OverWhite(p[2], p[3]));
    }
    width = static_cast<std::int32_t>(image.width);
    height = static_cast<std::int32_t>(image.height);
    return pixels;
}

std::unique_ptr<std::uint16_t[]> DecodePngFile(const char* path, std::int32_t& width, std::int32_t& height) {
    width = height = 0;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, maxPngFileBytes);
    if (!bytes)
        return nullptr;
    return DecodePngMemory(bytes->data(), bytes->size(), width, height);
}

bool PngPicture::Open(const char* path) {
    pixels = DecodePngFile(path, width, height);
    return pixels != nullptr;
}
