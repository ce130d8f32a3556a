// Chooses how an entry is stored and produces its stored block.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tolvi {

enum class PackMethod { Smallest, Stored, Lzss, Huffman };

// The method of a manifest word ("smallest", "stored", "lzss", "huffman").
std::optional<PackMethod> ParsePackMethod(std::string_view word);

// The stored block of the data: the bytes themselves, or a method byte, the unpacked size and the
// stream. A compressed block never comes out exactly as long as the data (a reader would take it
// for plain bytes); Smallest then keeps the plain bytes, a forced method adds a byte of padding.
std::vector<std::uint8_t> EncodeBlock(std::span<const std::uint8_t> data, PackMethod method);

}  // namespace tolvi
