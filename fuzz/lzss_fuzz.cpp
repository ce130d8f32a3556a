// Fuzz target: the LZSS decoder on a method 2 block (method byte, unpacked size, stream), and the
// encoder's round trip of the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/ArchiveFormat.h"
#include "archive/LzssDecoder.h"
#include "packing/LzssEncoder.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= BlockPrefixSize) {
        std::vector<std::uint8_t> out(std::min<std::uint32_t>(ReadLe32(data + 1), 1u << 20));
        DecodeLzss({data + BlockPrefixSize, size - BlockPrefixSize}, out);
    }
    const std::vector<std::uint8_t> input(data, data + size);
    std::vector<std::uint8_t> back(size);
    if (!DecodeLzss(EncodeLzss(input), back) || back != input)
        __builtin_trap();
    return 0;
}
