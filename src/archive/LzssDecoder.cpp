// LZSS decoding straight into the output buffer: ring position p is the latest output byte whose
// index is p modulo 4096, so no separate ring is kept.
#include "archive/LzssDecoder.h"

#include <cstddef>
#include <cstring>

#include "archive/MatchCopy.h"

namespace tolvi {

namespace {

constexpr std::size_t RingSize = 4096;

}  // namespace

bool DecodeLzss(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    const std::uint8_t* in = input.data();
    const std::uint8_t* const inEnd = in + input.size();
    std::uint8_t* const out = output.data();
    const std::size_t total = output.size();
    std::size_t pos = 0;

    while (pos < total) {
        if (in == inEnd)
            return false;
        const unsigned flags = *in++;
        // Eight literals in a row, with room for all of them: one copy.
        if (flags == 0 && inEnd - in >= 8 && total - pos >= 8) {
            std::memcpy(out + pos, in, 8);
            in += 8;
            pos += 8;
            continue;
        }
        for (unsigned bit = 0; bit < 8 && pos < total; ++bit) {
            if ((flags >> bit & 1u) == 0) {
                if (in == inEnd)
                    return false;
                out[pos++] = *in++;
                continue;
            }
            if (inEnd - in < 2)
                return false;
            const unsigned b1 = in[0];
            const unsigned b2 = in[1];
            in += 2;
            const std::size_t ringPos = b1 + ((b2 >> 4) << 8);
            std::size_t length = b2 & 0x0Fu;
            if (length == 15) {
                if (in == inEnd)
                    return false;
                length += *in++;
            }
            length += 3;
            // Distance back from the write position r = pos mod 4096; p == r reads the byte
            // written a whole ring ago, or a zero of the fresh ring.
            const std::size_t distance = ((pos - ringPos - 1) & (RingSize - 1)) + 1;
            if (length > total - pos)
                length = total - pos;
            CopyMatch(out, pos, distance, length, total);
            pos += length;
        }
    }
    return true;
}

}  // namespace tolvi
