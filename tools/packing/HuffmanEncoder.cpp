// Huffman-coded LZ77 encoding: an LZ77 parse cut into blocks, each with its pre-table,
// literal/length table and position table.
#include "packing/HuffmanEncoder.h"

#include <algorithm>
#include <bit>

#include "packing/BitWriter.h"
#include "packing/CodeLengths.h"
#include "packing/MatchFinder.h"

namespace tolvi {

namespace {

// Turns a byte buffer into a bit stream of Huffman-coded blocks. EncodeHuffman maps each token of
// the LZ77 parse to a Code, then passes runs of at most blockCodes codes to PutBlock. PutBlock
// goes over its run twice: first to count symbols and build the tables, then to write the codes.
// All blocks share one BitWriter and follow each other with no padding step between them. The
// write order is part of the format: the pre-table is needed to read the literal/length table, and
// both other tables come before the first code.
constexpr int MaxCodeLength = 16;
// Code lengths 1 to 16 become symbols 3 to 18, after the three symbols for zero runs.
constexpr std::size_t PreSymbols = 19;
// The largest symbol in use is 257 + 253 = 510, so a used count is at most 511 and fits its 9-bit
// field.
constexpr std::size_t LiteralSymbols = 512;
// The largest distance, 8192, is stored as 8191, which is 13 bits wide, so position symbols run
// from 0 to 13.
constexpr std::size_t PositionSymbols = 14;
constexpr std::size_t DictionarySize = 8192;
constexpr int MaxChain = 512;

struct Code {
    std::uint16_t symbol = 0;
    std::uint16_t extra = 0;  // bits(j - 1) of a match's position
    std::uint8_t position = 0;  // position symbol j of a match
};

// A table ready to write: its lengths and canonical codes, or the single symbol every code
// decodes to.
struct Table {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint32_t> codes;
    // When set, lengths and codes stay empty and must not be indexed.
    bool single = false;
    unsigned singleSymbol = 0;

    // A single symbol costs no bits: the table has already named it.
    void Put(BitWriter& writer, unsigned symbol) const {
        if (!single)
            writer.Put(codes[symbol], lengths[symbol]);
    }
};

Table MakeTable(const std::vector<std::uint32_t>& frequencies) {
    Table table;
    const auto used = std::count_if(frequencies.begin(), frequencies.end(), [](std::uint32_t f) { return f > 0; });
    // With no used symbol at all, as for positions in a block without matches, the table names
    // symbol 0.
    if (used < 2) {
        table.single = true;
        const auto it = std::find_if(frequencies.begin(), frequencies.end(), [](std::uint32_t f) { return f > 0; });
        table.singleSymbol = it == frequencies.end() ? 0 : static_cast<unsigned>(it - frequencies.begin());
        return table;
    }
    table.lengths = LimitedCodeLengths(frequencies, MaxCodeLength);
    table.codes = CanonicalCodes(table.lengths);
    return table;
}

// One past the last nonzero length; zeros before it still count, so {0, 3, 0, 2, 0} gives 4.
std::size_t UsedCount(const std::vector<std::uint8_t>& lengths) {
    std::size_t n = lengths.size();
    while (n > 0 && lengths[n - 1] == 0)
        --n;
    return n;
}

// A length as 3 bits, or from 7 up as 111, a 1 for each step past 7 and a closing 0.
void PutSmallLength(BitWriter& writer, unsigned length) {
    if (length < 7) {
        writer.Put(length, 3);
    } else {
        // Length 9 becomes 111, then 1 1, then 0; length 7 is 111 and 0.
        writer.Put(7, 3);
        for (unsigned i = 7; i < length; ++i)
            writer.Put(1, 1);
        writer.Put(0, 1);
    }
}

// A skipAfter of 0 turns the zero-skip field off, because i is at least 1 when it is compared.
void PutSmallTable(BitWriter& writer, const Table& table, int countBits, std::size_t skipAfter) {
    if (table.single) {
        writer.Put(0, countBits);
        writer.Put(table.singleSymbol, countBits);
        return;
    }
    const std::size_t n = UsedCount(table.lengths);
    writer.Put(static_cast<std::uint32_t>(n), countBits);
    std::size_t i = 0;
    while (i < n) {
        PutSmallLength(writer, table.lengths[i++]);
        if (i == skipAfter) {
            // The scan may pass n: with exactly three used lengths the field is still written and
            // counts the unused ones that follow. With fewer than three the loop ends first and no
            // field appears.
            std::size_t zeros = 0;
            while (zeros < 3 && i + zeros < table.lengths.size() && table.lengths[i + zeros] == 0)
                ++zeros;
            writer.Put(static_cast<std::uint32_t>(zeros), 2);
            i += zeros;
        }
    }
}

// The literal/length lengths as pre-table symbols: 0 one zero, 1 a run of 3-18, 2 a run of 20-531,
// t >= 3 the length t - 2. Each item is (symbol, extra bits value).
std::vector<std::pair<unsigned, unsigned>> LiteralLengthItems(const std::vector<std::uint8_t>& lengths) {
    std::vector<std::pair<unsigned, unsigned>> items;
    const std::size_t n = UsedCount(lengths);
    std::size_t i = 0;
    while (i < n) {
        if (lengths[i] != 0) {
            items.push_back({lengths[i++] + 2u, 0});
            continue;
        }
        std::size_t run = 0;
        while (i + run < n && lengths[i + run] == 0)
            ++run;
        i += run;
        if (run <= 2) {
            for (std::size_t k = 0; k < run; ++k)
                items.push_back({0, 0});
        } else if (run <= 18) {
            items.push_back({1, static_cast<unsigned>(run - 3)});
        } else if (run == 19) {
            // Symbol 1 ends at 3 + 15 = 18 and symbol 2 starts at 20, so a run of 19 is split into
            // one zero and a run of 18.
            items.push_back({0, 0});
            items.push_back({1, 15});
        } else {
            items.push_back({2, static_cast<unsigned>(run - 20)});
        }
    }
    return items;
}

void PutBlock(BitWriter& writer, std::span<const Code> codes) {
    std::vector<std::uint32_t> literalFrequencies(LiteralSymbols, 0);
    std::vector<std::uint32_t> positionFrequencies(PositionSymbols, 0);
    for (const Code& code : codes) {
        ++literalFrequencies[code.symbol];
        // Literals leave position at 0; counting them would give symbol 0 a false weight.
        if (code.symbol >= 256)
            ++positionFrequencies[code.position];
    }
    const Table literal = MakeTable(literalFrequencies);
    const Table position = MakeTable(positionFrequencies);

    // A full block of 65536 codes is written as 0, since the field has 16 bits.
    writer.Put(static_cast<std::uint32_t>(codes.size() & 0xFFFF), 16);
    if (literal.single) {
        // No lengths follow in this case, so the pre-table is an empty one that names symbol 0.
        // The zero count after it marks the next 9 bits as the one symbol.
        PutSmallTable(writer, MakeTable(std::vector<std::uint32_t>(PreSymbols, 0)), 5, 3);
        writer.Put(0, 9);
        writer.Put(literal.singleSymbol, 9);
    } else {
        const auto items = LiteralLengthItems(literal.lengths);
        std::vector<std::uint32_t> preFrequencies(PreSymbols, 0);
        for (const auto& item : items)
            ++preFrequencies[item.first];
        const Table pre = MakeTable(preFrequencies);
        PutSmallTable(writer, pre, 5, 3);
        writer.Put(static_cast<std::uint32_t>(UsedCount(literal.lengths)), 9);
        for (const auto& [symbol, extra] : items) {
            pre.Put(writer, symbol);
            if (symbol == 1)
                writer.Put(extra, 4);
            if (symbol == 2)
                writer.Put(extra, 9);
        }
    }
    PutSmallTable(writer, position, 4, 0);

    for (const Code& code : codes) {
        literal.Put(writer, code.symbol);
        if (code.symbol < 256)
            continue;
        position.Put(writer, code.position);
        // Symbols 0 and 1 stand for distances 1 and 2 exactly and carry no extra bits.
        if (code.position > 1)
            writer.Put(code.extra, code.position - 1);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeHuffman(std::span<const std::uint8_t> data, const HuffmanOptions& options) {
    const std::size_t maxMatch = std::clamp<std::size_t>(options.maxMatch, 3, 257);
    const std::size_t blockCodes = std::clamp<std::size_t>(options.blockCodes, 1, 65536);
    std::vector<Code> codes;
    for (const LzToken& token : ParseLz77(data, DictionarySize, maxMatch, MaxChain)) {
        Code code;
        if (token.length == 0) {
            code.symbol = static_cast<std::uint16_t>(token.value);
        } else {
            // Length 3, the shortest match, maps to 256, just after the literal bytes.
            code.symbol = static_cast<std::uint16_t>(token.length + 253);
            // Distance 100 gives d = 99, which is 7 bits wide: position 7, extra 99 - 64 = 35 in 6
            // bits. The top bit is implied by the position symbol.
            const unsigned d = token.value - 1;
            code.position = static_cast<std::uint8_t>(std::bit_width(d));
            if (code.position > 1)
                code.extra = static_cast<std::uint16_t>(d - (1u << (code.position - 1)));
        }
        codes.push_back(code);
    }
    BitWriter writer;
    // The last block takes what is left; empty input gives no block.
    for (std::size_t start = 0; start < codes.size(); start += blockCodes) {
        const std::size_t count = std::min(blockCodes, codes.size() - start);
        PutBlock(writer, std::span<const Code>(codes).subspan(start, count));
    }
    return writer.Finish();
}

}  // namespace tolvi
