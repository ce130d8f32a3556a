// Four-character codes: commands, kinds and states as 32-bit values, the first character highest.
#pragma once

#include <cstdint>

namespace tolvi {

constexpr std::uint32_t FourCharCode(char a, char b, char c, char d) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) | static_cast<unsigned char>(d);
}

}  // namespace tolvi
