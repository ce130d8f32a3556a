// Reading an uncompressed 8-bit colour-mapped TGA with a full map of 256 colours, with bounds.
#pragma once

#include <cstdint>
#include <span>

namespace tolvi {

// What the game takes from such a file: its size, its colours in RGB565 and its index rows.
struct IndexedTga {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t palette[256] = {};  // RGB565 colour of each index
    const std::uint8_t* pixels = nullptr;  // width x height indices, in stored row order, inside the file's bytes
    std::uint8_t descriptor = 0;  // the image descriptor byte; bits 4 and 5 give the stored row and column order
};

// Reads a TGA of this layout: no identification field, colour map type 1, image type 1, a map of 256
// 24-bit blue-green-red entries from index 0, 8 bits per pixel, and width x height index bytes after
// the map. The bytes must outlive `image`. Any other layout, a zero size, or a file too short for its
// size gives false and leaves `image.pixels` null.
bool ReadIndexedTga(std::span<const std::uint8_t> tga, IndexedTga& image);

}  // namespace tolvi
