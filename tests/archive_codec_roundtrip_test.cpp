// The authoring encoders against the game's decoders: every kind of data comes back exactly, by
// each method and through the packer's choice of the smallest block.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/HuffmanDecoder.h"
#include "archive/LzssDecoder.h"
#include "archive/StoredBlock.h"
#include "packing/BlockEncoder.h"
#include "packing/CodeLengths.h"
#include "packing/HuffmanEncoder.h"
#include "packing/LzssEncoder.h"

using namespace tolvi;

using archive_test::Bytes;
using archive_test::PictureBytes;
using archive_test::RandomBytes;
using archive_test::TextBytes;

namespace {

// Feeds one set of byte samples through the encoders and their decoders and compares the result
// with the input. Samples supplies the inputs, from an empty one to long runs, noise and repeats
// at chosen distances. One test hands bare streams straight to the decoders, another goes through
// EncodeBlock and, by way of Unpack, UnpackStoredBlock. The remaining tests check sizes, the
// choice of method and the code lengths. The tests share no state, and the seeds are fixed, so a
// failure repeats with the same bytes.
struct Sample {
    std::string name;
    std::vector<std::uint8_t> data;
};

// Symbol frequencies that grow like Fibonacci numbers give an unlimited Huffman tree far deeper
// than 16 levels; shuffled, they make few matches.
std::vector<std::uint8_t> SkewedBytes() {
    std::vector<std::uint8_t> bytes;
    std::uint32_t a = 1, b = 1;
    // Values 0, 9, 18 up to 225 get counts 1, 1, 2, 3 up to 121393, 317810 bytes in all. With such
    // counts a tree takes in one symbol per merge, so without a limit the rarest would sit 25
    // levels deep.
    for (int symbol = 0; symbol < 26; ++symbol) {
        bytes.insert(bytes.end(), a, static_cast<std::uint8_t>(symbol * 9));
        const std::uint32_t next = a + b;
        a = b;
        b = next;
    }
    std::uint32_t seed = 5;
    // Shuffles from the end: position i - 1 swaps with one in 0 to i - 1, so the index stays in
    // range, and the counts built above are kept.
    for (std::size_t i = bytes.size(); i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(bytes[i - 1], bytes[seed % i]);
    }
    return bytes;
}

std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    samples.push_back({"empty", {}});
    samples.push_back({"one byte", Bytes({0x41})});
    samples.push_back({"three bytes", Bytes({1, 2, 3})});
    // The run is far longer than the longest match, so it takes many matches in a row.
    samples.push_back({"zeros", std::vector<std::uint8_t>(100000, 0)});
    samples.push_back({"random", RandomBytes(20000, 11)});
    samples.push_back({"text", TextBytes(2000)});
    samples.push_back({"picture", PictureBytes(320, 240, 1)});
    // Holds 0, 40, 80 over and over. A match at distance 3 that is longer than three bytes reads
    // bytes it has itself just written, so the decoder has to copy in order.
    std::vector<std::uint8_t> period(9000);
    for (std::size_t i = 0; i < period.size(); ++i)
        period[i] = static_cast<std::uint8_t>(i % 3 * 40);
    samples.push_back({"period three", period});
    // Repeats 6000 bytes back: beyond the LZSS ring, inside the Huffman dictionary.
    std::vector<std::uint8_t> far = RandomBytes(6000, 4);
    far.insert(far.end(), far.begin(), far.begin() + 3000);
    samples.push_back({"far repeat", far});
    // Repeats exactly a whole LZSS ring and a whole Huffman dictionary back.
    for (std::size_t back : {4096u, 8192u}) {
        // The length before the copy is the distance of the repeat, so these two samples sit right
        // on the edge of what a match can reach, where a distance wrong by one shows up.
        std::vector<std::uint8_t> repeat = RandomBytes(back, static_cast<std::uint32_t>(back));
        repeat.insert(repeat.end(), repeat.begin(), repeat.begin() + 500);
        samples.push_back({"repeat " + std::to_string(back) + " back", repeat});
    }
    std::vector<std::uint8_t> all(256 * 40);
    // The counter is an int that runs to 10239; storing it in a byte wraps it, so 255 is followed
    // by 0 and the 256 values come 40 times.
    std::iota(all.begin(), all.end(), 0);
    samples.push_back({"every byte value", all});
    samples.push_back({"skewed", SkewedBytes()});
    return samples;
}

// The size must be that of the original data: a block of just that length is taken as plain bytes,
// another length as a compressed block.
std::vector<std::uint8_t> Unpack(const std::vector<std::uint8_t>& block, std::size_t size, bool& ok) {
    // Filled with 0xEE rather than zero, so that output left unwritten cannot pass for the zeros
    // sample.
    std::vector<std::uint8_t> out(size, 0xEE);
    ok = UnpackStoredBlock(block, out);
    return out;
}

}  // namespace

// The decoders get only the stream and the output, so streams made with different Huffman options
// must decode without being told which were used.
TEST(ArchiveCodecs, EachEncoderRoundTripsEveryKindOfData) {
    struct Codec {
        const char* name;
        std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> encode;
        bool (*decode)(std::span<const std::uint8_t>, std::span<std::uint8_t>);
    } const codecs[] = {
        {"lzss", [](const auto& d) { return EncodeLzss(d); }, DecodeLzss},
        {"huffman", [](const auto& d) { return EncodeHuffman(d); }, DecodeHuffman},
        {"huffman lh5",
         [](const auto& d) {
             return EncodeHuffman(d, {256, 32768});
         },
         DecodeHuffman},
        {"huffman small blocks",
         [](const auto& d) {
             return EncodeHuffman(d, {257, 700});
         },
         DecodeHuffman},
        {"huffman full blocks",
         [](const auto& d) {
             return EncodeHuffman(d, {257, 65536});
         },
         DecodeHuffman},
    };
    for (const Sample& sample : Samples()) {
        for (const Codec& codec : codecs) {
            const auto stream = codec.encode(sample.data);
            // The output span is what tells the decoder the length. For the empty sample it must
            // succeed with nothing to write.
            std::vector<std::uint8_t> out(sample.data.size(), 0xEE);
            EXPECT_TRUE(codec.decode(stream, out)) << sample.name << " by " << codec.name;
            EXPECT_TRUE(out == sample.data) << sample.name << " by " << codec.name;
        }
    }
}

TEST(ArchiveCodecs, CompressibleDataShrinks) {
    const auto picture = PictureBytes(320, 240, 2);
    // The picture is 76800 bytes, so the LZSS stream has to stay under 38400.
    EXPECT_LT(EncodeLzss(picture).size(), picture.size() / 2);
    EXPECT_LT(EncodeHuffman(picture).size(), EncodeLzss(picture).size());
    // Matches of 273 bytes for LZSS and 257 for Huffman: a long run costs a few bytes per match.
    const std::vector<std::uint8_t> zeros(100000, 0);
    // Integer division gives 366, so the bound is 366 * 4 = 1464 bytes.
    EXPECT_LT(EncodeLzss(zeros).size(), 100000u / 273 * 4);
    // The run needs about 390 matches of 257 bytes; under 200 bytes that leaves some four bits for
    // each, so the repeated match must get very short codes.
    EXPECT_LT(EncodeHuffman(zeros).size(), 200u);
}

TEST(ArchiveCodecs, BlocksComeBackThroughEveryMethod) {
    for (const Sample& sample : Samples()) {
        for (PackMethod method : {PackMethod::Smallest, PackMethod::Stored, PackMethod::Lzss, PackMethod::Huffman}) {
            const auto block = EncodeBlock(sample.data, method);
            if (method == PackMethod::Stored) {
                // Plain bytes carry no head, so the block is exactly the data.
                EXPECT_EQ(block.size(), sample.data.size());
            }
            // A compressed block as long as the data would be taken for plain bytes.
            if (method == PackMethod::Lzss || method == PackMethod::Huffman) {
                EXPECT_NE(block.size(), sample.data.size());
            }
            // Unpack sets ok while the first check runs, so the check of ok has to come second.
            bool ok = false;
            EXPECT_TRUE(Unpack(block, sample.data.size(), ok) == sample.data) << sample.name;
            EXPECT_TRUE(ok) << sample.name;
        }
    }
}

TEST(ArchiveCodecs, SmallestChoosesPlainBytesForNoise) {
    const auto noise = RandomBytes(4000, 9);
    // When no method gains anything, the block is the data itself, with no method byte in front.
    EXPECT_EQ(EncodeBlock(noise, PackMethod::Smallest), noise);
    const auto text = TextBytes(100);
    const auto block = EncodeBlock(text, PackMethod::Smallest);
    EXPECT_LT(block.size(), text.size());
    // The first byte of a compressed block names its method; which of the two wins is left open.
    EXPECT_TRUE(block[0] == 2 || block[0] == 3);
}

TEST(ArchiveCodecs, CodeLengthsStayWithinTheLimitAndComplete) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> frequencies;
        int limit;
    };
    // The 40th number is 102334155, so the counts and their sum fit 32 bits.
    std::vector<std::uint32_t> fibonacci(40);
    fibonacci[0] = fibonacci[1] = 1;
    for (std::size_t i = 2; i < fibonacci.size(); ++i)
        fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    // 512 equal counts fill a tree of 9 levels exactly.
    std::vector<std::uint32_t> flat(512, 7);
    std::vector<std::uint32_t> sparse(512, 0);
    sparse[3] = 1, sparse[300] = 1000, sparse[511] = 2;
    const Case cases[] = {
        {"fibonacci to 16", fibonacci, 16},
        {"fibonacci to 9", fibonacci, 9},
        {"flat", flat, 16},
        {"sparse", sparse, 16},
        {"two", {0, 5, 0, 1}, 16},
    };
    for (const Case& c : cases) {
        const auto lengths = LimitedCodeLengths(c.frequencies, c.limit);
        // Adds up the share of the code space each code takes, scaled so that the whole is 2^32:
        // length n adds 2^(32 - n). In the sparse case lengths 2, 1, 2 give 2^30 + 2^31 + 2^30 =
        // 2^32. The full sum does not fit 32 bits, hence the 64-bit type.
        std::uint64_t kraft = 0;
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_LE(lengths[s], c.limit) << c.name;
            // Length 0 means the symbol has no code, which must hold for the unused symbols and no
            // others.
            EXPECT_EQ(lengths[s] == 0, c.frequencies[s] == 0) << c.name << " symbol " << s;
            if (lengths[s] != 0)
                kraft += std::uint64_t{1} << (32 - lengths[s]);
        }
        // A larger sum would mean codes that clash, a smaller one bit patterns with no symbol.
        // This needs at least two used symbols, as a single code of length 1 fills half the space.
        EXPECT_EQ(kraft, std::uint64_t{1} << 32) << c.name;
        // More frequent symbols never get longer codes.
        for (std::size_t a = 0; a < lengths.size(); ++a) {
            for (std::size_t b = 0; b < lengths.size(); ++b) {
                // Equal counts may get different lengths, and unused symbols are left out because
                // their length 0 is not a short code.
                if (c.frequencies[a] > c.frequencies[b] && c.frequencies[b] > 0) {
                    EXPECT_LE(lengths[a], lengths[b]) << c.name;
                }
            }
        }
    }
}
