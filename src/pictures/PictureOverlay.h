// The overlay: an opaque 8-bit colour-mapped image read from a TGA resource and drawn over every frame.
#pragma once

#include <cstdint>
#include <span>

#include "core/Image.h"

namespace tolvi {

// An opaque 8-bit colour-mapped image drawn over every frame.
struct PictureOverlay {
    std::uint16_t palette[256] = {};  // RGB565 colour of each index
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;  // where its top-left pixel lands; always 0, 0
    std::int32_t y = 0;
    const std::uint8_t* pixels = nullptr;  // index rows, bottom row first, inside the resource; not owned
};

// Makes the TGA the overlay: uncompressed, colour-mapped, no identification field, a map of 256
// blue-green-red entries from index 0, 8-bit indices stored bottom row first. The bytes must outlive
// the overlay. A file of another layout, or one too short for its size, gives no overlay (false,
// pixels null).
bool ReadOverlay(PictureOverlay& overlay, std::span<const std::uint8_t> tga);
// Draws the overlay at (x, y), cut at the destination's right and bottom edges.
void DrawOverlay(const PictureOverlay& overlay, Image& destination);

}  // namespace tolvi
