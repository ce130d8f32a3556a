// Reading the overlay from its TGA bytes, with bounds, and drawing it over a frame.
#include "pictures/PictureOverlay.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "pictures/IndexedTga.h"

namespace tolvi {

bool ReadOverlay(PictureOverlay& overlay, std::span<const std::uint8_t> tga) {
    overlay.pixels = nullptr;
    overlay.x = overlay.y = 0;
    IndexedTga image;
    // Drawn bottom row first, left to right: a file stored in another order would come out mirrored.
    if (!ReadIndexedTga(tga, image) || (image.descriptor & 0x30) != 0)
        return false;
    std::copy(std::begin(image.palette), std::end(image.palette), overlay.palette);
    overlay.width = image.width;
    overlay.height = image.height;
    overlay.pixels = image.pixels;
    return true;
}

void DrawOverlay(const PictureOverlay& overlay, Image& destination) {
    if (!overlay.pixels || !destination.bits)
        return;
    const std::int32_t columns = std::min(overlay.width, destination.width - overlay.x);
    const std::int32_t rows = std::min(overlay.height, destination.height - overlay.y);
    for (std::int32_t row = 0; row < rows; ++row) {
        // Stored bottom row first: the last stored row is the top one.
        const std::uint8_t* indices =
            overlay.pixels + static_cast<std::size_t>(overlay.height - 1 - row) * overlay.width;
        std::uint16_t* out = destination.Row16(overlay.y + row) + overlay.x;
        for (std::int32_t column = 0; column < columns; ++column)
            out[column] = overlay.palette[indices[column]];
    }
}

}  // namespace tolvi
