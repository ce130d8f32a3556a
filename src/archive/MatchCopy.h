// The copy of an LZ77 match within the output buffer, shared by both decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tolvi {

// Copies `length` bytes from `distance` back (distance >= 1) to `pos`; `total` is the buffer's size
// and pos + length <= total. The dictionary starts zero-filled, so the part of a match that reaches
// before the first output byte reads zeros. Far from the end the copy moves eight bytes at a time
// and may write up to seven bytes past the match, which later output overwrites.
inline void CopyMatch(std::uint8_t* out, std::size_t pos, std::size_t distance, std::size_t length, std::size_t total) {
    if (distance > pos) {
        const std::size_t zeros = distance - pos < length ? distance - pos : length;
        std::memset(out + pos, 0, zeros);
        pos += zeros;
        length -= zeros;
    }
    std::uint8_t* to = out + pos;
    const std::uint8_t* from = to - distance;
    if (distance >= 8 && total - pos >= length + 8) {
        for (std::size_t i = 0; i < length; i += 8)
            std::memcpy(to + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(to, *from, length);
    } else {
        // Overlapping: the copy reads bytes it has just written.
        for (std::size_t i = 0; i < length; ++i)
            to[i] = from[i];
    }
}

}  // namespace tolvi
