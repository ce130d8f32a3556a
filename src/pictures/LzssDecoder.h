// Decoder of method 2 blocks: LZSS over a 4096-byte ring addressed by absolute positions.
#pragma once

#include <cstdint>
#include <span>

// Decodes the stream (the bytes after the method byte and the unpacked size) until `output` is
// full; a copy that would pass the end is cut there. False when the stream ends early or a copy
// refers to a ring position this block has not written yet.
bool DecodeLzss(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
