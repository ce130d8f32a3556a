// A still JPEG picture, decoded once into RGB565 pixels, and the libjpeg decoding behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "persistence/PathLimit.h"

// The largest picture accepted, in pixels (16384 x 16384: 512 MB of RGB565). Anything bigger is
// refused before a pixel is allocated.
constexpr std::int64_t maxJpegPixels = std::int64_t{16384} * 16384;
// The largest file read; a bigger one is refused without reading.
constexpr long maxJpegFileBytes = 1L << 30;
// What libjpeg may allocate for its own work (a progressive picture keeps all its coefficients).
constexpr long maxJpegWorkBytes = 1L << 30;

// Decodes a whole JPEG held in memory into width x height RGB565 pixels, rows top to bottom, pitch
// width x 2. Grey samples become grey pixels, three components are red, green and blue, and CMYK or
// YCCK pictures are printed on white: each colour is (255 - ink) x (255 - black) / 255, with the inks
// taken as inverted when the file carries Adobe's marker, as Adobe's writers store them. Returns the
// caller-owned pixels and sets width and height; on any decoding error, on an empty input, or on a
// picture of more than maxPixels pixels returns null with width = height = 0.
std::unique_ptr<std::uint16_t[]> DecodeJpegMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                  std::int32_t& height, std::int64_t maxPixels = maxJpegPixels);
// Reads the whole file and decodes it as DecodeJpegMemory does; a file that cannot be read, or one
// larger than maxJpegFileBytes, gives null with width = height = 0.
std::unique_ptr<std::uint16_t[]> DecodeJpegFile(const char* path, std::int32_t& width, std::int32_t& height);

class JpegPicture {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    char path[maxPathBytes] = {};
    std::unique_ptr<std::uint16_t[]> pixels;  // width x height RGB565 pixels, pitch width x 2

    // Decodes the file, replacing any previous pixels. True when it gave pixels. A path of
    // maxPathBytes or more is refused: it could not be kept.
    bool Open(const char* filePath);
};
