// The fixed 256-colour palette of an 8-bit screen (4 reds x 8 greens x 8 blues) and the conversions
// between RGB565 frames and its indices.
#pragma once

#include <array>
#include <cstdint>

#include "core/Image.h"
#include "core/PixelFormat.h"

namespace tolvi {

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

using FixedPaletteTable = std::array<PaletteEntry, 256>;

// Entry r x 64 + g x 8 + b (red outermost, blue innermost) has the r-th red level and the g-th green and
// b-th blue levels.
constexpr FixedPaletteTable MakeFixedPalette() {
    constexpr std::uint8_t redLevels[4] = {0, 85, 170, 255};
    constexpr std::uint8_t levels[8] = {0, 36, 73, 109, 146, 182, 219, 255};
    FixedPaletteTable table{};
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 8; ++b)
                table[static_cast<std::size_t>(r * 64 + g * 8 + b)] =
                    PaletteEntry{redLevels[r], levels[g], levels[b], 0};
    return table;
}

// The palette's entries as RGB565 pixels, for showing a frame of indices on a 16-bit target.
constexpr std::array<std::uint16_t, 256> PaletteColours(const FixedPaletteTable& palette) {
    std::array<std::uint16_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = PackPixel(palette[i].red, palette[i].green, palette[i].blue);
    return colours;
}

// The entry built from the top 2 bits of red, the top 3 of green and the top 3 of blue of an RGB565 pixel.
constexpr std::uint8_t PaletteIndex(std::uint16_t pixel) {
    const unsigned red = pixel >> 11, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
    return static_cast<std::uint8_t>((red >> 3) * 64 + (green >> 3) * 8 + (blue >> 2));
}

// Writes the palette index of every pixel of the 16-bit source into the 8-bit destination, over the
// width x height both share. Nothing when either has no pixels.
void ConvertToPaletteIndices(const Image& source, Image& indices);

// Writes colours[index] for every byte of the 8-bit indices into the 16-bit destination, over the
// width x height both share: what a 256-colour screen shows of the frame. Nothing when either has no pixels.
void ExpandPaletteIndices(const Image& indices, const std::array<std::uint16_t, 256>& colours, Image& destination);

}  // namespace tolvi
