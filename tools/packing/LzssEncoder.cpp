// LZSS encoding: a flag byte before each group of eight items, matches as absolute ring positions.
#include "packing/LzssEncoder.h"

#include "packing/MatchFinder.h"

namespace tolvi {

namespace {

constexpr std::size_t RingSize = 4096;
constexpr std::size_t MaxLength = 273;
constexpr int MaxChain = 512;

}  // namespace

std::vector<std::uint8_t> EncodeLzss(std::span<const std::uint8_t> data) {
    const std::vector<LzToken> tokens = ParseLz77(data, RingSize, MaxLength, MaxChain);
    std::vector<std::uint8_t> out;
    out.reserve(data.size() + data.size() / 8 + 16);
    std::size_t pos = 0;
    std::size_t flagIndex = 0;
    unsigned item = 8;
    for (const LzToken& token : tokens) {
        if (item == 8) {
            flagIndex = out.size();
            out.push_back(0);
            item = 0;
        }
        if (token.length == 0) {
            out.push_back(static_cast<std::uint8_t>(token.value));
            ++pos;
        } else {
            out[flagIndex] = static_cast<std::uint8_t>(out[flagIndex] | 1u << item);
            // The decoder's ring holds output byte i at position i mod 4096.
            const std::size_t ringPos = (pos - token.value) % RingSize;
            const std::size_t code = token.length - 3;
            out.push_back(static_cast<std::uint8_t>(ringPos & 0xFF));
            out.push_back(static_cast<std::uint8_t>((ringPos >> 8) << 4 | (code < 15 ? code : 15)));
            if (code >= 15)
                out.push_back(static_cast<std::uint8_t>(code - 15));
            pos += token.length;
        }
        ++item;
    }
    return out;
}

}  // namespace tolvi
