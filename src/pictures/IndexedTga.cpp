// Reading the colour-mapped TGA images the program embeds (the overlay and the lens).
#include "pictures/IndexedTga.h"

#include <cstddef>

#include "core/LittleEndian.h"
#include "core/PixelFormat.h"

namespace tolvi {

namespace {

constexpr std::size_t headerSize = 18;
constexpr std::size_t mapEntries = 256;
constexpr std::size_t PixelsOffset = headerSize + mapEntries * 3;

// Only this layout puts the indices right after a full map; anything else would be read as the
// wrong colours or from the wrong place.
bool IsIndexedLayout(std::span<const std::uint8_t> tga) {
    const bool noIdentification = tga[0] == 0;
    const bool colourMapped = tga[1] == 1 && tga[2] == 1;
    const bool fullMap = ReadLe16(&tga[3]) == 0 && ReadLe16(&tga[5]) == mapEntries && tga[7] == 24;
    const bool byteIndices = tga[16] == 8;
    return noIdentification && colourMapped && fullMap && byteIndices;
}

}  // namespace

bool ReadIndexedTga(std::span<const std::uint8_t> tga, IndexedTga& image) {
    image.pixels = nullptr;
    if (tga.size() < PixelsOffset || !IsIndexedLayout(tga))
        return false;
    const std::int32_t width = static_cast<std::int32_t>(ReadLe16(&tga[12]));
    const std::int32_t height = static_cast<std::int32_t>(ReadLe16(&tga[14]));
    if (width == 0 || height == 0 || tga.size() - PixelsOffset < static_cast<std::size_t>(width) * height)
        return false;
    for (std::size_t i = 0; i < mapEntries; ++i) {
        const std::size_t entry = headerSize + i * 3;
        image.palette[i] = PackPixel(tga[entry + 2], tga[entry + 1], tga[entry]);
    }
    image.width = width;
    image.height = height;
    image.descriptor = tga[17];
    image.pixels = tga.data() + PixelsOffset;
    return true;
}

}  // namespace tolvi
