// The method dispatch of stored blocks.
#include "archive/StoredBlock.h"

#include <algorithm>
#include <cstring>

#include "archive/ArchiveFormat.h"
#include "archive/HuffmanDecoder.h"
#include "archive/LzssDecoder.h"

namespace tolvi {

// Sorts a block by size first and by its first byte second, then copies it or hands the rest to a
// decoder. Equal sizes win over the method byte, so plain data that begins with 1 is never
// decoded. Successful paths leave the destination written to its end.
bool UnpackStoredBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> destination) {
    if (stored.size() == destination.size()) {
        std::copy(stored.begin(), stored.end(), destination.begin());
        return true;
    }
    if (stored.empty())
        return false;
    const std::uint8_t method = stored[0];
    if (method != MethodHuffman && method != MethodLzss && method != MethodHuffmanAlt) {
        const std::size_t n = std::min(stored.size(), destination.size());
        std::copy_n(stored.begin(), n, destination.begin());
        std::fill(destination.begin() + static_cast<std::ptrdiff_t>(n), destination.end(), 0);
        return true;
    }
    if (stored.size() < BlockPrefixSize)
        return false;
    // With 60 bytes of room, a recorded size of 100 decodes 60, and a recorded 40 decodes 40 and
    // zeroes the last 20.
    const std::size_t inner = std::min<std::size_t>(ReadLe32(stored.data() + 1), destination.size());
    const std::span<const std::uint8_t> stream = stored.subspan(BlockPrefixSize);
    const std::span<std::uint8_t> target = destination.first(inner);
    const bool ok = method == MethodLzss ? DecodeLzss(stream, target) : DecodeHuffman(stream, target);
    if (!ok)
        return false;
    std::fill(destination.begin() + static_cast<std::ptrdiff_t>(inner), destination.end(), 0);
    return true;
}

}  // namespace tolvi
