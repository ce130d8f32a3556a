// Conversion of RGB565 frames to fixed-palette indices and back.
#include "display/Palette.h"

#include <algorithm>

void ConvertToPaletteIndices(const Image& source, Image& indices) {
    if (!source.bits || !indices.bits)
        return;
    const int width = std::min(source.width, indices.width);
    const int height = std::min(source.height, indices.height);
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* in = source.Row16(y);
        std::uint8_t* out = indices.Row8(y);
        for (int x = 0; x < width; ++x)
            out[x] = PaletteIndex(in[x]);
    }
}

void ExpandPaletteIndices(const Image& indices, const std::array<std::uint16_t, 256>& colours, Image& destination) {
    if (!indices.bits || !destination.bits)
        return;
    const int width = std::min(indices.width, destination.width);
    const int height = std::min(indices.height, destination.height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = indices.Row8(y);
        std::uint16_t* out = destination.Row16(y);
        for (int x = 0; x < width; ++x)
            out[x] = colours[in[x]];
    }
}
