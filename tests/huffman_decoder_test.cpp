// The method 1/3 decoder on hand-made blocks: single-symbol tables that take no bits, block
// counts, match distances, malformed tables and truncated streams.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/HuffmanDecoder.h"
#include "archive/StoredBlock.h"
#include "packing/BitWriter.h"
#include "packing/HuffmanEncoder.h"

using namespace tolvi;

namespace {

// A block header whose three tables each decode every code to one symbol.
void PutSingleBlock(BitWriter& w, unsigned codes, unsigned literal, unsigned position) {
    w.Put(codes & 0xFFFF, 16);
    w.Put(0, 5), w.Put(0, 5);
    w.Put(0, 9), w.Put(literal, 9);
    w.Put(0, 4), w.Put(position, 4);
}

bool Decodes(std::vector<std::uint8_t> stream, std::size_t size, std::vector<std::uint8_t>* out = nullptr) {
    std::vector<std::uint8_t> buffer(size);
    const bool ok = DecodeHuffman(stream, buffer);
    if (out != nullptr)
        *out = buffer;
    return ok;
}

}  // namespace

TEST(HuffmanDecoder, SingleSymbolLiteralTableTakesNoBits) {
    // A count of 0 stands for 65536 codes; the second block's header must follow right after the
    // first one's tables, since its codes take no bits.
    BitWriter w;
    PutSingleBlock(w, 0, 65, 0);
    PutSingleBlock(w, 3, 66, 0);
    const auto stream = w.Finish();
    EXPECT_EQ(stream.size(), 13u);  // two headers of 52 bits
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(Decodes(stream, 65539, &out));
    std::vector<std::uint8_t> expected(65536, 65);
    expected.insert(expected.end(), 3, 66);
    EXPECT_EQ(out, expected);

    // Through a stored block, with the inner size cutting the output.
    std::vector<std::uint8_t> block = archive_test::Bytes({1, 10, 0, 0, 0});
    block.insert(block.end(), stream.begin(), stream.end());
    std::vector<std::uint8_t> ten(10);
    ASSERT_TRUE(UnpackStoredBlock(block, ten));
    EXPECT_EQ(ten, std::vector<std::uint8_t>(10, 65));
}

TEST(HuffmanDecoder, MatchesReachingBeforeTheFirstByteReadZeros) {
    // Five 'A's, then a match of length 300 - 253 from position symbol j with extra bits; the
    // dictionary starts zero-filled.
    struct Case {
        unsigned j;
        unsigned extra;
        std::size_t back;
    } const cases[] = {
        {0, 0, 1},  // d = 0: one back
        {3, 0, 5},  // d = 4 + 0: five back, the first byte
        {3, 1, 6},  // d = 5: six back, one zero before the first byte
        {4, 0, 9},  // d = 8
        {13, 4095, 8192},  // the whole dictionary: the match is all zeros
    };
    for (const Case& c : cases) {
        BitWriter w;
        PutSingleBlock(w, 5, 'A', 0);
        PutSingleBlock(w, 1, 300, c.j);
        if (c.j > 1)
            w.Put(c.extra, static_cast<int>(c.j) - 1);
        std::vector<std::uint8_t> expected(52, 'A');
        for (std::size_t i = 5; i < expected.size(); ++i)
            expected[i] = i >= c.back ? expected[i - c.back] : 0;
        std::vector<std::uint8_t> out;
        EXPECT_TRUE(Decodes(w.Finish(), 52, &out)) << "j " << c.j << " extra " << c.extra;
        EXPECT_EQ(out, expected) << "j " << c.j << " extra " << c.extra;
    }
}

TEST(HuffmanDecoder, RejectsMalformedTables) {
    struct Case {
        const char* what;
        std::function<void(BitWriter&)> put;
    } const cases[] = {
        {"pre-table count above 19", [](BitWriter& w) { w.Put(20, 5); }},
        {"pre-table single symbol 19", [](BitWriter& w) { w.Put(0, 5), w.Put(19, 5); }},
        {"pre-table incomplete", [](BitWriter& w) { w.Put(2, 5), w.Put(1, 3), w.Put(0, 3); }},
        {"pre-table over-subscribed",
         [](BitWriter& w) { w.Put(3, 5), w.Put(1, 3), w.Put(1, 3), w.Put(1, 3), w.Put(0, 2); }},
        {"pre-table length 17",
         [](BitWriter& w) { w.Put(2, 5), w.Put(1, 3), w.Put(7, 3), w.Put(0x3FF, 10), w.Put(0, 1); }},
        {"literal lengths over-subscribed",
         [](BitWriter& w) { w.Put(0, 5), w.Put(3, 5), w.Put(3, 9); }},  // every pre code: length 1
        {"literal zero run past the alphabet",
         [](BitWriter& w) { w.Put(0, 5), w.Put(2, 5), w.Put(511, 9), w.Put(511, 9); }},
        {"literal table of zero lengths only", [](BitWriter& w) { w.Put(0, 5), w.Put(0, 5), w.Put(5, 9); }},
        {"position count above 14",
         [](BitWriter& w) { w.Put(0, 5), w.Put(0, 5), w.Put(0, 9), w.Put(65, 9), w.Put(15, 4); }},
        {"position single symbol 14",
         [](BitWriter& w) { w.Put(0, 5), w.Put(0, 5), w.Put(0, 9), w.Put(65, 9), w.Put(0, 4), w.Put(14, 4); }},
        {"position table incomplete",
         [](BitWriter& w) { w.Put(0, 5), w.Put(0, 5), w.Put(0, 9), w.Put(65, 9), w.Put(1, 4), w.Put(1, 3); }},
    };
    for (const Case& c : cases) {
        BitWriter w;
        w.Put(4, 16);
        c.put(w);
        w.Put(0, 32);  // enough bits after the tables for any codes
        EXPECT_FALSE(Decodes(w.Finish(), 4)) << c.what;
    }
}

TEST(HuffmanDecoder, EveryTruncationOfAStreamFails) {
    for (const auto& data : {archive_test::TextBytes(30), archive_test::RandomBytes(300, 3)}) {
        const auto stream = EncodeHuffman(data);
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(Decodes(stream, data.size(), &out));
        ASSERT_EQ(out, data);
        for (std::size_t n = 0; n < stream.size(); ++n) {
            EXPECT_FALSE(Decodes({stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n)}, data.size()))
                << "stream cut to " << n << " of " << stream.size() << " bytes";
        }
    }
}
