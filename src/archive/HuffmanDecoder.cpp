// Huffman-coded LZ77 decoding: a 64-bit MSB-first bit reader, canonical prefix tables with a
// direct lookup for short codes, and matches copied within the output buffer.
#include "archive/HuffmanDecoder.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "archive/MatchCopy.h"

namespace tolvi {

namespace {

constexpr int MaxCodeLength = 16;
constexpr int PreSymbols = 19;
constexpr int LiteralSymbols = 512;
constexpr int PositionSymbols = 14;

// Reads bits most significant first. Past the end of the input it supplies zero bits and counts
// them, so a block that consumes any of them is known to have run off its data.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> input) : next(input.data()), end(input.data() + input.size()) {
        Refill();
    }

    // Afterwards at least 56 bits are buffered.
    void Refill() {
        if (count >= 56)
            return;
        if (end - next >= 8) {
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i)
                word = word << 8 | next[i];
            buffer |= word >> count;
            const int bytes = (63 - count) >> 3;
            next += bytes;
            count += bytes << 3;
            return;
        }
        while (count < 56) {
            std::uint64_t byte = 0;
            if (next < end) {
                byte = *next++;
            } else {
                ++padBytes;
            }
            buffer |= byte << (56 - count);
            count += 8;
        }
    }

    // n from 1 to 32; at least n bits must be buffered.
    unsigned Peek(int n) const { return static_cast<unsigned>(buffer >> (64 - n)); }
    void Skip(int n) {
        buffer <<= n;
        count -= n;
    }
    // n from 0 to 16.
    unsigned Bits(int n) {
        if (n == 0)
            return 0;
        if (count < n)
            Refill();
        const unsigned value = Peek(n);
        Skip(n);
        return value;
    }
    // True once a bit beyond the input has been consumed.
    bool Overrun() const { return padBytes * 8 > count; }

private:
    const std::uint8_t* next;
    const std::uint8_t* end;
    std::uint64_t buffer = 0;
    int count = 0;
    int padBytes = 0;
};

// A canonical prefix code over up to 512 symbols. Codes up to rootBits long are found in one
// lookup; longer ones by comparing against the left-aligned limit of each length.
template <int rootBits>
class PrefixTable {
public:
    // Every code decodes to `symbol` and takes no bits.
    void SetSingle(unsigned symbol) { root.fill(Entry(symbol, 0)); }

    // False unless the lengths (0 = unused, at most 16) form a complete prefix code.
    bool Build(const std::uint8_t* lengths, int symbols) {
        std::array<int, MaxCodeLength + 1> counts{};
        for (int s = 0; s < symbols; ++s)
            ++counts[lengths[s]];
        std::uint32_t kraft = 0;
        for (int l = 1; l <= MaxCodeLength; ++l)
            kraft += static_cast<std::uint32_t>(counts[l]) << (MaxCodeLength - l);
        if (kraft != 1u << MaxCodeLength)
            return false;

        std::array<int, MaxCodeLength + 2> offsets{};
        std::uint32_t code = 0;
        for (int l = 1; l <= MaxCodeLength; ++l) {
            offsets[l + 1] = offsets[l] + counts[l];
            firstCode[l] = code;
            firstIndex[l] = offsets[l];
            code += counts[l];
            limit[l] = code << (MaxCodeLength - l);
            code <<= 1;
        }
        std::array<int, MaxCodeLength + 2> fill = offsets;
        for (int s = 0; s < symbols; ++s) {
            if (lengths[s] != 0)
                sorted[fill[lengths[s]]++] = static_cast<std::uint16_t>(s);
        }
        // Short codes fill their span of root slots; a root slot that starts a long code is marked.
        for (int l = 1; l <= MaxCodeLength; ++l) {
            for (int i = 0; i < counts[l]; ++i) {
                const std::uint32_t c = firstCode[l] + static_cast<std::uint32_t>(i);
                const unsigned symbol = sorted[firstIndex[l] + i];
                if (l <= rootBits) {
                    const std::uint32_t start = c << (rootBits - l);
                    const std::uint32_t span = 1u << (rootBits - l);
                    for (std::uint32_t k = 0; k < span; ++k)
                        root[start + k] = Entry(symbol, l);
                } else {
                    root[c >> (l - rootBits)] = kLong;
                }
            }
        }
        return true;
    }

    // The reader must hold at least 16 bits.
    unsigned Decode(BitReader& reader) const {
        const std::uint32_t entry = root[reader.Peek(rootBits)];
        if (entry != kLong) {
            reader.Skip(static_cast<int>(entry >> 16));
            return entry & 0xFFFFu;
        }
        const std::uint32_t code16 = reader.Peek(MaxCodeLength);
        int l = rootBits + 1;
        while (code16 >= limit[l])
            ++l;
        reader.Skip(l);
        return sorted[firstIndex[l] + static_cast<int>((code16 >> (MaxCodeLength - l)) - firstCode[l])];
    }

private:
    static constexpr std::uint32_t kLong = 0xFFFFFFFFu;
    static constexpr std::uint32_t Entry(unsigned symbol, int length) {
        return static_cast<std::uint32_t>(length) << 16 | symbol;
    }

    std::array<std::uint32_t, 1u << rootBits> root{};
    std::array<std::uint16_t, LiteralSymbols> sorted{};
    std::array<std::uint32_t, MaxCodeLength + 1> firstCode{};
    std::array<int, MaxCodeLength + 1> firstIndex{};
    std::array<std::uint32_t, MaxCodeLength + 1> limit{};
};

using LiteralTable = PrefixTable<11>;
using SmallTable = PrefixTable<8>;

// The pre-table and the position table: a count field, then lengths in 3 bits or 7 + a run of
// 1-bits; `skipAfter` > 0 reads a 2-bit run of zero lengths after that many lengths.
bool ReadSmallTable(BitReader& reader, SmallTable& table, int symbols, int countBits, int skipAfter) {
    reader.Refill();
    const int n = static_cast<int>(reader.Bits(countBits));
    if (n == 0) {
        const unsigned symbol = reader.Bits(countBits);
        if (symbol >= static_cast<unsigned>(symbols))
            return false;
        table.SetSingle(symbol);
        return true;
    }
    if (n > symbols)
        return false;
    std::array<std::uint8_t, PreSymbols> lengths{};
    int i = 0;
    while (i < n) {
        reader.Refill();
        int length = static_cast<int>(reader.Bits(3));
        if (length == 7) {
            while (reader.Bits(1) == 1) {
                if (++length > MaxCodeLength)
                    return false;
            }
        }
        lengths[i++] = static_cast<std::uint8_t>(length);
        if (i == skipAfter) {
            i += static_cast<int>(reader.Bits(2));
        }
    }
    return table.Build(lengths.data(), symbols);
}

bool ReadLiteralTable(BitReader& reader, const SmallTable& preTable, LiteralTable& table) {
    reader.Refill();
    const int n = static_cast<int>(reader.Bits(9));
    if (n == 0) {
        table.SetSingle(reader.Bits(9));
        return true;
    }
    std::array<std::uint8_t, LiteralSymbols> lengths{};
    int i = 0;
    while (i < n) {
        reader.Refill();
        const unsigned t = preTable.Decode(reader);
        int zeros = 0;
        if (t == 0) {
            zeros = 1;
        } else if (t == 1) {
            zeros = static_cast<int>(reader.Bits(4)) + 3;
        } else if (t == 2) {
            zeros = static_cast<int>(reader.Bits(9)) + 20;
        } else {
            lengths[i++] = static_cast<std::uint8_t>(t - 2);
            continue;
        }
        // Zero lengths past n change nothing; past the alphabet they are a corrupt table.
        if (zeros > LiteralSymbols - i)
            return false;
        i += zeros;
    }
    return table.Build(lengths.data(), LiteralSymbols);
}

}  // namespace

bool DecodeHuffman(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    BitReader reader(input);
    SmallTable preTable;
    LiteralTable literalTable;
    SmallTable positionTable;
    std::uint8_t* const out = output.data();
    const std::size_t total = output.size();
    std::size_t pos = 0;

    while (pos < total) {
        reader.Refill();
        std::size_t codes = reader.Bits(16);
        if (codes == 0)
            codes = 65536;
        if (!ReadSmallTable(reader, preTable, PreSymbols, 5, 3) || !ReadLiteralTable(reader, preTable, literalTable) ||
            !ReadSmallTable(reader, positionTable, PositionSymbols, 4, 0)) {
            return false;
        }
        if (reader.Overrun())
            return false;
        for (; codes > 0 && pos < total; --codes) {
            reader.Refill();
            const unsigned symbol = literalTable.Decode(reader);
            if (symbol < 256) {
                out[pos++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::size_t length = symbol - 253;
            const unsigned j = positionTable.Decode(reader);
            // j = 13 reaches the whole 8192-byte dictionary.
            std::size_t distance = 1;
            if (j != 0)
                distance += (std::size_t{1} << (j - 1)) + reader.Bits(static_cast<int>(j) - 1);
            if (reader.Overrun())
                return false;
            if (length > total - pos)
                length = total - pos;
            CopyMatch(out, pos, distance, length, total);
            pos += length;
        }
        if (reader.Overrun())
            return false;
    }
    return true;
}

}  // namespace tolvi
