// A still PNG picture, decoded once into RGB565 pixels through libpng, for screenshots and drawings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pictures/StillSize.h"

namespace tolvi {

// The largest picture accepted, in pixels (16384 x 16384), refused before decoding.
constexpr std::int64_t MaxPngPixels = MaxStillPixels;
// The largest file read; a bigger one is refused without reading.
constexpr long MaxPngFileBytes = 1L << 30;

// Decodes a whole PNG held in memory into width x height RGB565 pixels, rows top to bottom, pitch
// width x 2. Every colour type and depth is taken: grey becomes grey, a palette its colours, 16-bit
// samples are reduced to 8 bits, and transparent pixels (an alpha channel or a transparent palette
// entry) are laid over white, as a picture with holes would look printed: each component becomes
// (c x a + 255 x (255 - a) + 127) / 255. A picture larger than keep is read row by row into the
// smallest size of its aspect that keeps it (SizeToKeep), nearest pixel first; width and height are
// then that size. Returns the caller-owned pixels and sets width and height; on any decoding error or
// an empty input returns null with width = height = 0, and so it does, setting *tooLarge, for a
// picture of more than maxPixels pixels or one whose rows would take more than MaxStillWorkBytes (an
// interlaced picture holds all of them).
std::unique_ptr<std::uint16_t[]> DecodePngMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                 std::int32_t& height, std::int64_t maxPixels = MaxPngPixels,
                                                 StillSize keep = {}, bool* tooLarge = nullptr);
// Reads the whole file and decodes it as DecodePngMemory does; a file that cannot be read, or one
// larger than MaxPngFileBytes, gives null with width = height = 0.
std::unique_ptr<std::uint16_t[]> DecodePngFile(const char* path, std::int32_t& width, std::int32_t& height,
                                               StillSize keep = {}, bool* tooLarge = nullptr);

class PngPicture {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint16_t[]> pixels;  // width x height RGB565 pixels, pitch width x 2
    bool tooLarge = false;  // the last Open refused the picture for its size

    // Decodes the file, no larger than keep, replacing any previous pixels. True when it gave pixels.
    bool Open(const char* path, StillSize keep = {});
};

}  // namespace tolvi
