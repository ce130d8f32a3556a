// A still PNG picture, decoded once into RGB565 pixels through libpng, for screenshots and drawings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The largest picture accepted, in pixels (16384 x 16384: 512 MB of RGB565), refused before decoding.
constexpr std::int64_t maxPngPixels = std::int64_t{16384} * 16384;
// The largest file read; a bigger one is refused without reading.
constexpr long maxPngFileBytes = 1L << 30;

// Decodes a whole PNG held in memory into width x height RGB565 pixels, rows top to bottom, pitch
// width x 2. Every colour type and depth is taken: grey becomes grey, a palette its colours, 16-bit
// samples are reduced to 8 bits, and transparent pixels (an alpha channel or a transparent palette
// entry) are laid over white, as a picture with holes would look printed: each component becomes
// (c x a + 255 x (255 - a) + 127) / 255. Returns the caller-owned pixels and sets width and height;
// on any decoding error, an empty input, or a picture of more than maxPixels pixels, returns null
// with width = height = 0.
std::unique_ptr<std::uint16_t[]> DecodePngMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                 std::int32_t& height, std::int64_t maxPixels = maxPngPixels);
// Reads the whole file and decodes it as DecodePngMemory does; a file that cannot be read, or one
// larger than maxPngFileBytes, gives null with width = height = 0.
std::unique_ptr<std::uint16_t[]> DecodePngFile(const char* path, std::int32_t& width, std::int32_t& height);

class PngPicture {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint16_t[]> pixels;  // width x height RGB565 pixels, pitch width x 2

    // Decodes the file, replacing any previous pixels. True when it gave pixels.
    bool Open(const char* path);
};
