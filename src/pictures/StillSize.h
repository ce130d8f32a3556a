// The size a still picture is worth decoding at: no larger than the largest picture the play field
// can reach, since every piece is drawn from the picture at the field's picture size.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tolvi {

// The longest side of the largest picture taken (16384 x 16384 pixels), however small it is kept.
constexpr std::int32_t MaxStillSide = 16384;
constexpr std::int64_t MaxStillPixels = std::int64_t{MaxStillSide} * MaxStillSide;
// What a decoder may hold for its own work besides the pixels it gives: a progressive JPEG keeps all
// its coefficients, an interlaced PNG all its rows. A picture that needs more is refused as too large.
constexpr std::int64_t MaxStillWorkBytes = std::int64_t{512} << 20;

// The largest picture the field can show, side by side (the two sides grow separately); 0 x 0 asks
// for the native size.
struct StillSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The least of each side a picture of nativeWidth x nativeHeight must keep for the field to show it
// all: the native side, or keep's when that is smaller.
inline StillSize NeededSize(std::int32_t nativeWidth, std::int32_t nativeHeight, StillSize keep) {
    return {keep.width > 0 ? std::min(nativeWidth, keep.width) : nativeWidth,
            keep.height > 0 ? std::min(nativeHeight, keep.height) : nativeHeight};
}

// The smallest size of the picture's own aspect that keeps both needed sides, rounded up; never more
// than the native size.
inline StillSize SizeToKeep(std::int32_t nativeWidth, std::int32_t nativeHeight, StillSize keep) {
    const StillSize need = NeededSize(nativeWidth, nativeHeight, keep);
    if (std::int64_t{need.width} * nativeHeight >= std::int64_t{need.height} * nativeWidth)
        return {need.width,
                static_cast<std::int32_t>((std::int64_t{nativeHeight} * need.width + nativeWidth - 1) / nativeWidth)};
    return {static_cast<std::int32_t>((std::int64_t{nativeWidth} * need.height + nativeHeight - 1) / nativeHeight),
            need.height};
}

}  // namespace tolvi
