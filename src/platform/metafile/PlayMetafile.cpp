// Metafile playback: a white image, then the player for the metafile's type.
#include "platform/Metafile.h"

#include <cstring>

#include "platform/metafile/MetafilePlayers.h"

namespace tolvi {

// Refuses bad arguments before touching the image, so a false from a player leaves it already
// whitened.
bool PlayMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width,
                  int height, int pitch) {
    // RGB565 takes two bytes a pixel: width 5 needs a pitch of at least 10.
    if (!data || size == 0 || !bits || width <= 0 || height <= 0 || pitch < width * 2)
        return false;
    // Row by row, so padding beyond width * 2 stays untouched.
    for (int y = 0; y < height; ++y)
        std::memset(bits + static_cast<std::ptrdiff_t>(y) * pitch, 0xFF, static_cast<std::size_t>(width) * 2);
    return type == MetafileType::Windows ? PlayWindowsMetafile(data, size, bits, width, height, pitch)
                                         : PlayEnhancedMetafile(data, size, bits, width, height, pitch);
}

}  // namespace tolvi
