// The block codec: round trips of every size class, the work-space bound, streams other deflaters
// made, and every kind of damaged or oversized stream refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Deflate.h"

using namespace tolvi;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Seeded test data goes through the codec and back, and zlib serves as the independent judge in
// both directions: it reads what CompressBlock wrote, and its own streams are fed to
// DecompressBlock. Streams no compressor would produce are packed bit by bit or spelled out as
// bytes. The helpers report failures without stopping, so a test goes on after one. The output
// vector's size is the capacity handed to the decoder, so each test sizes it before decoding.
enum class Fill { Zeros, Text, Random };

Bytes MakeData(std::size_t n, Fill fill, std::uint32_t seed = 7) {
    Bytes data(n);
    std::mt19937 random(seed);
    static const char words[] = "the frog sits on the lily pad and waits for a fly ";
    for (std::size_t i = 0; i < n; ++i) {
        switch (fill) {
        case Fill::Zeros: data[i] = 0; break;
        // The index strides by 7 with a jitter of 0 to 2, so the text is compressible without
        // repeating exactly. Subtracting 1 leaves out the terminating zero.
        case Fill::Text: data[i] = static_cast<std::uint8_t>(words[(i * 7 + random() % 3) % (sizeof words - 1)]); break;
        case Fill::Random: data[i] = static_cast<std::uint8_t>(random()); break;
        }
    }
    return data;
}

// Any standard raw inflater with a full 32 KB window must read what CompressBlock writes.
Bytes ZlibRawInflate(const Bytes& stream, std::size_t expected) {
    // The spare byte lets a stream that is one byte too long show up as a wrong size, and keeps
    // the buffer non-empty when nothing is expected.
    Bytes out(expected + 1);
    z_stream z{};
    // Negative window bits mean a raw stream, with no zlib header or checksum.
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// A raw stream made by zlib with the given window bits and level.
Bytes ZlibRawDeflate(const Bytes& data, int windowBits, int level) {
    // Room enough for data that doesn't shrink, because the single deflate call with Z_FINISH must
    // end the stream.
    Bytes out(data.size() * 2 + 64);
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Packs DEFLATE bits: header fields least significant bit first, Huffman codes most significant first.
class BitPacker {
public:
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    Bytes Done() const { return bytes; }

private:
    void Bit(std::uint32_t bit) {
        // A byte is opened when its first bit arrives and fills from bit 0 upwards, so the unused
        // high bits of the last byte stay zero.
        if (used % 8 == 0)
            bytes.push_back(0);
        bytes.back() = static_cast<std::uint8_t>(bytes.back() | (bit << (used % 8)));
        ++used;
    }
    Bytes bytes;
    int used = 0;
};

// A final fixed-Huffman block: the literal 'a', a match of length 3 at the given distance (1 to 4), end.
Bytes FixedBlockWithMatch(std::uint32_t distance) {
    BitPacker packer;
    packer.Bits(1, 1);  // final
    packer.Bits(1, 2);  // fixed codes
    // Fixed codes for literals 0 to 143 are 8 bits long and start at 0x30.
    packer.Code(0x30 + 'a', 8);
    packer.Code(1, 7);  // length symbol 257: 3 bytes
    // Distances 1 to 4 have the codes 0 to 3, which take no extra bits; a larger distance would
    // need some after the code.
    packer.Code(distance - 1, 5);
    packer.Code(0, 7);  // end of block
    return packer.Done();
}

Bytes Compress(const Bytes& data) {
    std::optional<Bytes> stream = CompressBlock(data.data(), data.size());
    EXPECT_TRUE(stream.has_value());
    // A refused compression yields an empty stream here, so the caller carries on with the failure
    // already recorded.
    return stream.value_or(Bytes{});
}

InflateResult Decompress(const Bytes& stream, Bytes& out) {
    return DecompressBlock(stream.data(), stream.size(), out.data(), out.size());
}

struct RoundTrip {
    std::size_t size;
    Fill fill;
};

std::string RoundTripName(const ::testing::TestParamInfo<RoundTrip>& param) {
    // Indexed by the value of Fill, so the order must match the enum. A case such as 65536 bytes
    // of Text is named Text65536; names must be unique within the suite.
    static const char* fills[] = {"Zeros", "Text", "Random"};
    return fills[static_cast<int>(param.param.fill)] + std::to_string(param.param.size);
}

class DeflateRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DeflateRoundTrip, DecodesToTheSameBytesWithinTheWorkSpace) {
    const Bytes data = MakeData(GetParam().size, GetParam().fill);
    const Bytes stream = Compress(data);
    EXPECT_LE(stream.size(), CompressWorkSpace(data.size()));
    Bytes out(data.size());
    const InflateResult result = Decompress(stream, out);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.produced, data.size());
    EXPECT_EQ(out, data);
    EXPECT_EQ(ZlibRawInflate(stream, data.size()), data);
}

// The sizes sit around 65535, the most a stored block's 16-bit length can hold: 65536
// incompressible bytes already need a second stored block. Size 0 must still give a complete
// stream.
INSTANTIATE_TEST_SUITE_P(Sizes, DeflateRoundTrip,
                         ::testing::Values(RoundTrip{0, Fill::Zeros}, RoundTrip{1, Fill::Random},
                                           RoundTrip{1, Fill::Zeros}, RoundTrip{65535, Fill::Text},
                                           RoundTrip{65535, Fill::Random}, RoundTrip{65536, Fill::Zeros},
                                           RoundTrip{65536, Fill::Text}, RoundTrip{65536, Fill::Random},
                                           RoundTrip{65537, Fill::Random}, RoundTrip{3 * 65536, Fill::Text},
                                           RoundTrip{3 * 65536, Fill::Random}),
                         RoundTripName);

TEST(Deflate, ZeroBlockShrinksToAFewHundredBytes) {
    const Bytes stream = Compress(MakeData(65536, Fill::Zeros));
    // A match covers at most 258 bytes, so about 254 are needed. With fixed codes each costs 13
    // bits, some 413 bytes in all, so staying under 300 takes Huffman codes fitted to the block.
    EXPECT_LT(stream.size(), 300u);
}

TEST(Deflate, IncompressibleBlocksStayWithinTheWorkSpace) {
    // zlib's own level-9 output for such blocks overruns n + n/1024 + 12 with an 8192-byte window.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const Bytes data = MakeData(65536, Fill::Random, seed);
        const Bytes stream = Compress(data);
        EXPECT_GT(stream.size(), 65536u);
        // The bound worked out for n = 65536: 65536 + 64 + 12 = 65612.
        EXPECT_LE(stream.size(), 65612u);
        Bytes out(65536);
        EXPECT_TRUE(Decompress(stream, out).ok);
        EXPECT_EQ(out, data);
    }
}

TEST(Deflate, ReadsStreamsOfOtherLevelsAndSmallerWindows) {
    const Bytes data = MakeData(65536, Fill::Text);
    // Window bits 13 and 9 mean 8192 and 512 bytes. Level 0 makes stored blocks only.
    for (const auto& [windowBits, level] : {std::pair{13, 1}, std::pair{13, 6}, std::pair{9, 9}, std::pair{13, 0}}) {
        Bytes out(65536);
        const InflateResult result = Decompress(ZlibRawDeflate(data, windowBits, level), out);
        EXPECT_TRUE(result.ok) << windowBits << " " << level;
        EXPECT_EQ(out, data);
    }
}

TEST(Deflate, RefusesReferencesBeyondTheWindow) {
    // A 12000-byte random run said twice: with a 32 KB window the repeat is one far back-reference.
    Bytes data = MakeData(12000, Fill::Random);
    data.insert(data.end(), data.begin(), data.end());
    const Bytes wide = ZlibRawDeflate(data, 15, 9);
    // Proves that the second run really became back-references 12000 bytes long in distance;
    // otherwise the refusal below would show nothing.
    ASSERT_LT(wide.size(), 13000u);
    ASSERT_EQ(ZlibRawInflate(wide, data.size()), data);
    Bytes out(data.size());
    // zlib has just read this stream and the buffer is large enough, so the distance alone is the
    // reason to refuse.
    EXPECT_FALSE(Decompress(wide, out).ok);
    EXPECT_TRUE(Decompress(Compress(data), out).ok);
}

TEST(Deflate, OutputOneByteOverTheCapacityFails) {
    const Bytes data = MakeData(65536, Fill::Text);
    const Bytes stream = Compress(data);
    Bytes out(65535);
    const InflateResult result = Decompress(stream, out);
    EXPECT_FALSE(result.ok);
    // Even a failed call must not claim more bytes than the buffer holds.
    EXPECT_LE(result.produced, out.size());
    Bytes room(65537);
    const InflateResult roomy = Decompress(stream, room);
    EXPECT_TRUE(roomy.ok);
    // Spare capacity is no error; produced tells the real length.
    EXPECT_EQ(roomy.produced, 65536u);
}

TEST(Deflate, TruncatedStreamsFail) {
    for (const Fill fill : {Fill::Text, Fill::Random, Fill::Zeros}) {
        const Bytes stream = Compress(MakeData(65536, fill));
        // With only the last byte missing much of the output may already be written, yet the
        // result must still be a failure.
        for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, stream.size() / 2, stream.size() - 1}) {
            const Bytes part(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
            Bytes out(65536);
            EXPECT_FALSE(DecompressBlock(part.data(), part.size(), out.data(), out.size()).ok) << cut;
        }
    }
}

TEST(Deflate, MalformedStreamsFail) {
    const Bytes text = Compress(MakeData(4000, Fill::Text));
    Bytes trailing = text;
    trailing.push_back(0);
    // In the first byte bit 0 is the final flag and the next two bits are the type: 0x07 gives
    // type 3, which is reserved. A stored block repeats its length complemented, so length 4 would
    // need 0xFFFB, not 0. Distance 2 fails because only one byte has been written by then.
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"reserved block type", {0x07, 0x00}},
        {"stored block whose length check mismatches", {0x01, 0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd'}},
        {"distance behind the start", FixedBlockWithMatch(2)},
        {"bytes after the final block", trailing},
        {"non-final block only", {0x00, 0x01, 0x00, 0xFE, 0xFF, 'x'}},
    };
    for (const auto& c : cases) {
        // Twice the 4000 bytes of the text, so the stream with a trailing byte can't fail for lack
        // of room.
        Bytes out(8000);
        EXPECT_FALSE(Decompress(c.stream, out).ok) << c.what;
    }
}

TEST(Deflate, BlocksMadeByHandDecode) {
    Bytes out(4);
    const InflateResult match = Decompress(FixedBlockWithMatch(1), out);
    EXPECT_TRUE(match.ok);
    // At distance 1 the match reads bytes it has just written itself, so the copy must run
    // forwards byte by byte or act as if it did.
    EXPECT_EQ(out, (Bytes{'a', 'a', 'a', 'a'}));
    // Final stored block: length 3, its complement 0xFFFC, both low byte first, then the bytes
    // themselves.
    const Bytes stored = {0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'};
    out.resize(3);
    const InflateResult result = Decompress(stored, out);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.produced, 3u);
    EXPECT_EQ(out, (Bytes{'a', 'b', 'c'}));
}

}  // namespace
