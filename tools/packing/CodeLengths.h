// Length-limited Huffman code lengths and their canonical codes.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvi {

// Code lengths (0 for unused symbols, at most maxLength) of an optimal prefix code for the given
// frequencies, kept to the limit without breaking completeness. With fewer than two used symbols
// the code cannot be complete; the used symbol, if any, gets length 1.
std::vector<std::uint8_t> LimitedCodeLengths(const std::vector<std::uint32_t>& frequencies, int maxLength);

// Canonical codes for the lengths: increasing symbol order within a length, shorter lengths first.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths);

}  // namespace tolvi
