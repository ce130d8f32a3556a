// Encoder of method 1 and 3 streams: Huffman-coded LZ77 in the lh5 block format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvi {

struct HuffmanOptions {
    // Matches up to 257 bytes use literal/length symbols up to 510, the largest one a table can
    // give a length. 256 keeps every symbol at or below 509, which makes the stream a valid lh5
    // stream as well.
    std::size_t maxMatch = 257;
    // Codes per block, 1 to 65536.
    std::size_t blockCodes = 32768;
};

// The stream alone, without the method byte and the unpacked size.
std::vector<std::uint8_t> EncodeHuffman(std::span<const std::uint8_t> data, const HuffmanOptions& options = {});

}  // namespace tolvi
