// Conversion of RGB565 frames to fixed-palette indices and back.
#include "display/Palette.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tolvi {

// The word-at-a-time loops rely on the first pixel of a word being its low half.
static_assert(std::endian::native == std::endian::little);

void ConvertToPaletteIndices(const Image& source, Image& indices) {
    if (!source.bits || !indices.bits)
        return;
    const int width = std::min(source.width, indices.width);
    const int height = std::min(source.height, indices.height);
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* in = source.Row16(y);
        std::uint8_t* out = indices.Row8(y);
        int x = 0;
        // Four pixels at a time in one 64-bit word: each 16-bit lane is shifted and masked into its index
        // (no shift is long enough to bring a neighbour's bit under a mask), then the four low bytes are
        // packed side by side.
        for (; x + 4 <= width; x += 4) {
            std::uint64_t four;
            std::memcpy(&four, in + x, sizeof four);
            std::uint64_t lanes = ((four >> 8) & 0x00C000C000C000C0ull) | ((four >> 5) & 0x0038003800380038ull) |
                                  ((four >> 2) & 0x0007000700070007ull);
            lanes |= lanes >> 8;
            const std::uint32_t packed = static_cast<std::uint32_t>((lanes & 0xFFFF) | ((lanes >> 16) & 0xFFFF0000));
            std::memcpy(out + x, &packed, sizeof packed);
        }
        for (; x < width; ++x)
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

}  // namespace tolvi
