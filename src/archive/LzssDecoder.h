// Decoder of method 2 blocks: LZSS over a 4096-byte ring addressed by absolute positions.
#pragma once

#include <cstdint>
#include <span>

namespace tolvi {

// Decodes the stream (the bytes after the method byte and the unpacked size) until `output` is
// full; a copy that would pass the end is cut there. The ring starts zero-filled, so a copy from a
// position this block has not written yet reads zeros. False when the stream ends early.
bool DecodeLzss(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

}  // namespace tolvi
