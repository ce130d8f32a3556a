// Reading the overlay from its TGA bytes, with bounds, and drawing it over a frame.
#include "pictures/PictureOverlay.h"

#include <algorithm>
#include <cstddef>

#include "display/PixelFormat.h"

namespace {

constexpr std::size_t headerSize = 18;
constexpr std::size_t mapEntries = 256;
constexpr std::size_t pixelsOffset = headerSize + mapEntries * 3;

unsigned Read16(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

// The one layout the overlay is stored in; anything else would be read as the wrong colours or rows.
bool IsOverlayLayout(std::span<const std::uint8_t> tga) {
    const bool noIdentification = tga[0] == 0;
    const bool colourMapped = tga[1] == 1 && tga[2] == 1;
    const bool fullMap = Read16(tga, 3) == 0 && Read16(tga, 5) == mapEntries && tga[7] == 24;
    const bool bottomUpIndices = tga[16] == 8 && (tga[17] & 0x30) == 0;
    return noIdentification && colourMapped && fullMap && bottomUpIndices;
}

}  // namespace

bool ReadOverlay(PictureOverlay& overlay, std::span<const std::uint8_t> tga) {
    overlay.pixels = nullptr;
    overlay.x = overlay.y = 0;
    if (tga.size() < pixelsOffset || !IsOverlayLayout(tga))
        return false;
    const std::int32_t width = static_cast<std::int32_t>(Read16(tga, 12));
    const std::int32_t height = static_cast<std::int32_t>(Read16(tga, 14));
    if (width == 0 || height == 0 || tga.size() - pixelsOffset < static_cast<std::size_t>(width) * height)
        return false;
    for (std::size_t i = 0; i < mapEntries; ++i) {
        const std::size_t entry = headerSize + i * 3;
        overlay.palette[i] = PackPixel(tga[entry + 2], tga[entry + 1], tga[entry]);
    }
    overlay.width = width;
    overlay.height = height;
    overlay.pixels = tga.data() + pixelsOffset;
    return true;
}

void DrawOverlay(const PictureOverlay& overlay, Image& destination) {
    if (!overlay.pixels || !destination.bits)
        return;
    const std::int32_t columns = std::min(overlay.width, destination.width - overlay.x);
    const std::int32_t rows = std::min(overlay.height, destination.height - overlay.y);
    for (std::int32_t row = 0; row < rows; ++row) {
        // Stored bottom row first: the last stored row is the top one.
        const std::uint8_t* indices = overlay.pixels + static_cast<std::size_t>(overlay.height - 1 - row) * overlay.width;
        std::uint16_t* out = destination.Row16(overlay.y + row) + overlay.x;
        for (std::int32_t column = 0; column < columns; ++column)
            out[column] = overlay.palette[indices[column]];
    }
}
