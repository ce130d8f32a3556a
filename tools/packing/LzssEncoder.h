// Encoder of method 2 streams: LZSS with a 4096-byte ring, matches of 3 to 273 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tolvi {

// The stream alone, without the method byte and the unpacked size.
std::vector<std::uint8_t> EncodeLzss(std::span<const std::uint8_t> data);

}  // namespace tolvi
