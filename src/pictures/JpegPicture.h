// A still JPEG picture, decoded once into RGB565 pixels, and the libjpeg decoding behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/PathLimit.h"
#include "pictures/StillSize.h"

namespace tolvi {

// The largest picture accepted, in pixels (16384 x 16384). Anything bigger is refused before a pixel
// is allocated.
constexpr std::int64_t MaxJpegPixels = MaxStillPixels;
// The largest file read; a bigger one is refused without reading.
constexpr long MaxJpegFileBytes = 1L << 30;

// Decodes a whole JPEG held in memory into width x height RGB565 pixels, rows top to bottom, pitch
// width x 2. Grey samples become grey pixels, three components are red, green and blue, and CMYK or
// YCCK pictures are printed on white: each colour is (255 - ink) x (255 - black) / 255, with the inks
// taken as inverted when the file carries Adobe's marker, as Adobe's writers store them. A picture
// larger than keep is decoded at the smallest of libjpeg's scales k/8 that still keeps it (width and
// height are then that size). Returns the caller-owned pixels and sets width and height; on any
// decoding error or an empty input returns null with width = height = 0, and so it does, setting
// *tooLarge, for a picture of more than maxPixels pixels or one whose decoding would hold more than
// MaxStillWorkBytes.
std::unique_ptr<std::uint16_t[]> DecodeJpegMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                  std::int32_t& height, std::int64_t maxPixels = MaxJpegPixels,
                                                  StillSize keep = {}, bool* tooLarge = nullptr);
// Reads the whole file and decodes it as DecodeJpegMemory does; a file that cannot be read, or one
// larger than MaxJpegFileBytes, gives null with width = height = 0.
std::unique_ptr<std::uint16_t[]> DecodeJpegFile(const char* path, std::int32_t& width, std::int32_t& height,
                                                StillSize keep = {}, bool* tooLarge = nullptr);

class JpegPicture {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    char path[maxPathBytes] = {};
    std::unique_ptr<std::uint16_t[]> pixels;  // width x height RGB565 pixels, pitch width x 2
    bool tooLarge = false;  // the last Open refused the picture for its size

    // Decodes the file, no larger than keep, replacing any previous pixels. True when it gave pixels.
    // A path of maxPathBytes or more is refused: it could not be kept.
    bool Open(const char* filePath, StillSize keep = {});
};

}  // namespace tolvi
