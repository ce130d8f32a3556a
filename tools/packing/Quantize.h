// Reduces a true-colour image to the 256-colour palettes of scene pictures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tolvi {

// Pixels as 0xAARRGGBB, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Palette indices with a palette of RGB565 colours.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::array<std::uint16_t, 256> palette{};
    std::vector<std::uint8_t> indices;
};

// The nearest RGB565 colour of an 8-bit-per-channel one (rounded, not truncated).
std::uint16_t NearestRgb565(std::uint32_t argb);

// Picks up to 256 colours: every colour when there are few enough, else a median cut of the RGB565
// colours weighted by use, each pixel mapped to its nearest palette colour. Transparent pictures
// keep index 0 for colour 0, the colour the game leaves undrawn: pixels of alpha below 128 get it,
// and opaque pixels that would come out as colour 0 are lifted to the darkest grey.
IndexedImage Quantize(const RgbaImage& image, bool transparent);

}  // namespace tolvi
