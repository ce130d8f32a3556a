// The byte codes of a piece mask.
#pragma once

#include <cstdint>

namespace tolvi {

constexpr std::uint8_t MaskOutside = 0;
constexpr std::uint8_t MaskOutline = 160;  // the one-pixel cut line that belongs to the piece
constexpr std::uint8_t MaskInside = 255;

}  // namespace tolvi
