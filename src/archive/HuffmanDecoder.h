// Decoder of method 1 and 3 blocks: Huffman-coded LZ77 in the lh5 block format, with 512
// literal/length symbols and an 8192-byte dictionary.
#pragma once

#include <cstdint>
#include <span>

namespace tolvi {

// Decodes the stream (the bytes after the method byte and the unpacked size) until `output` is
// full; a match that would pass the end is cut there, and the part of a match that reaches before
// the first byte reads zeros (the dictionary starts zero-filled). False when the stream ends early
// or a table is malformed (a count too large, a code length above 16, lengths that are not a
// complete prefix code).
bool DecodeHuffman(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

}  // namespace tolvi
