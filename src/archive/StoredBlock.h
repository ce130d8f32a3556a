// Unpacking of a stored block: plain bytes, or a method byte and unpacked size before a stream.
#pragma once

#include <cstdint>
#include <span>

namespace tolvi {

// Unpacks the S stored bytes into `destination` (U bytes). S = U: the bytes themselves. Otherwise
// the first byte chooses the method (1 and 3 Huffman, 2 LZSS, anything else: the stored bytes as
// they are). The unpacked size inside a compressed block governs decoding but at most U bytes
// are delivered; bytes the block does not supply are left zero. False when the block is bad.
bool UnpackStoredBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> destination);

}  // namespace tolvi
