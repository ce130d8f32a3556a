// What the picture decoder fuzz targets share: any bytes decode to pixels of the size reported, within
// the limit, or fail cleanly with a 0 x 0 size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/StillSize.h"

namespace tolvi {

// Pictures up to 2048 x 2048 keep every run quick; larger headers exercise the refusal.
constexpr std::int64_t fuzzMaxPixels = std::int64_t{2048} * 2048;

// decode(data, size, width, height, maxPixels, keep, tooLarge) gives the pixels or null, as the game's
// decoders do. Inputs of an odd size are kept no larger than 64 x 48, so scaled decoding runs too.
template <typename Decode>
int FuzzPictureDecode(const std::uint8_t* data, std::size_t size, Decode decode) {
    std::int32_t width = -1, height = -1;
    bool tooLarge = false;
    const StillSize keep = size % 2 != 0 ? StillSize{64, 48} : StillSize{};
    const auto pixels = decode(data, size, width, height, fuzzMaxPixels, keep, &tooLarge);
    if (!pixels) {
        if (width != 0 || height != 0)
            __builtin_trap();
        return 0;
    }
    if (tooLarge)
        __builtin_trap();
    const std::int64_t count = std::int64_t{width} * height;
    if (width <= 0 || height <= 0 || count > fuzzMaxPixels)
        __builtin_trap();
    // Touch both ends, so a buffer smaller than reported shows under the address sanitizer.
    volatile std::uint16_t ends = static_cast<std::uint16_t>(pixels[0] ^ pixels[count - 1]);
    (void)ends;
    return 0;
}

}  // namespace tolvi
