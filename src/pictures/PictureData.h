// The picture data of still entries and animation frames: frame header, palette and index pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tolvi {

// Where a picture lands: its reference point, the offset from it to the top-left corner, its size.
struct FrameHeader {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

constexpr std::size_t FrameHeaderAt = 8;
constexpr std::size_t PaletteAt = 32;
constexpr std::size_t PixelsAt = 544;

// The frame header at `at` of the bytes; the caller guarantees 24 readable bytes.
FrameHeader ReadFrameHeader(const std::uint8_t* at);

// A readable picture inside entry or frame bytes.
struct PictureView {
    FrameHeader header;
    const std::uint8_t* palette = nullptr;  // 256 little-endian RGB565 entries
    const std::uint8_t* pixels = nullptr;  // width x height palette indices, rows top to bottom
};

// The picture the bytes hold, or false when they are too short for the header, the palette or the
// width x height pixels its header announces, or when that size is negative.
bool ReadPicture(std::span<const std::uint8_t> bytes, PictureView& picture);

// Palette entry i as an RGB565 pixel.
inline std::uint16_t PaletteColour(const std::uint8_t* palette, std::uint8_t index) {
    return static_cast<std::uint16_t>(palette[2 * index] | palette[2 * index + 1] << 8);
}

}  // namespace tolvi
