// The one 16-bit pixel format (RGB565) every image is drawn in, and the conversions into it.
#pragma once

#include <cstdint>

namespace tolvi {

struct PixelFormatRecord {
    std::uint16_t redMask = 0xF800;
    int redShift = 0;
    std::uint16_t greenMask = 0x07E0;
    int greenShift = 5;
    std::uint16_t blueMask = 0x001F;
    int blueShift = 11;
    std::uint16_t halfMask = 0x7BEF;
};

// Constant for the whole run; every converter of 8-bit components reads it.
inline constexpr PixelFormatRecord PixelFormat{};

// Packs 8-bit red, green and blue: the top 5, 6 and 5 bits land in bits 11-15, 5-10 and 0-4.
constexpr std::uint16_t PackPixel(unsigned r, unsigned g, unsigned b) {
    return static_cast<std::uint16_t>(
        ((static_cast<std::uint16_t>(r << 8) >> PixelFormat.redShift) & PixelFormat.redMask) |
        ((static_cast<std::uint16_t>(g << 8) >> PixelFormat.greenShift) & PixelFormat.greenMask) |
        ((static_cast<std::uint16_t>(b << 8) >> PixelFormat.blueShift) & PixelFormat.blueMask));
}

// Each component at half brightness; no bit leaks into a neighbouring component.
constexpr std::uint16_t Halve(std::uint16_t pixel) {
    return static_cast<std::uint16_t>((pixel >> 1) & PixelFormat.halfMask);
}

static_assert(PackPixel(255, 255, 255) == 0xFFFF);
static_assert(PackPixel(255, 0, 0) == 0xF800);
static_assert(PackPixel(0, 255, 0) == 0x07E0);
static_assert(PackPixel(0, 0, 255) == 0x001F);
static_assert(PackPixel(7, 3, 7) == 0);
static_assert(Halve(0xFFFF) == 0x7BEF);
static_assert(Halve(0x0821) == 0);

}  // namespace tolvi
