// Writes bits most significant first, as the Huffman-coded blocks read them.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvi {

class BitWriter {
public:
    // Appends the low n bits of value (n from 0 to 32).
    void Put(std::uint32_t value, int n) {
        if (n == 0)
            return;
        accumulator = accumulator << n | (value & (n == 32 ? 0xFFFFFFFFu : (1u << n) - 1u));
        pending += n;
        while (pending >= 8) {
            pending -= 8;
            bytes.push_back(static_cast<std::uint8_t>(accumulator >> pending));
        }
    }
    // Pads the last byte with zero bits and hands the bytes over.
    std::vector<std::uint8_t> Finish() {
        if (pending > 0)
            Put(0, 8 - pending);
        return std::move(bytes);
    }

private:
    std::uint64_t accumulator = 0;
    int pending = 0;
    std::vector<std::uint8_t> bytes;
};

}  // namespace tolvi
