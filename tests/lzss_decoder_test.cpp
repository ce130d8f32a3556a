// The method 2 decoder: absolute ring positions, overlapping copies, lengths, cuts at the unpacked
// size, streams that end early, and copies from the fresh ring's zeros.
#include <gtest/gtest.h>

#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/LzssDecoder.h"
#include "archive/StoredBlock.h"
#include "packing/LzssEncoder.h"

using namespace tolvi;

using archive_test::Bytes;

namespace {

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& stream, std::size_t size, bool* ok = nullptr) {
    std::vector<std::uint8_t> out(size, 0xEE);
    const bool result = DecodeLzss(stream, out);
    if (ok != nullptr)
        *ok = result;
    return out;
}

}  // namespace

TEST(LzssDecoder, NineteenBytesFromOneLiteralAndAnOverlappingCopy) {
    // Flag bit 0: literal 0x41 at ring position 0; flag bit 1: position 0, length 15 + 0 + 3.
    const auto stream = Bytes({0x02, 0x41, 0x00, 0x0F, 0x00});
    bool ok = false;
    EXPECT_EQ(Decode(stream, 19, &ok), std::vector<std::uint8_t>(19, 0x41));
    EXPECT_TRUE(ok);

    // The same through a stored block whose inner size says 19.
    auto block = Bytes({0x02, 19, 0, 0, 0});
    block.insert(block.end(), stream.begin(), stream.end());
    std::vector<std::uint8_t> out(19);
    ASSERT_TRUE(UnpackStoredBlock(block, out));
    EXPECT_EQ(out, std::vector<std::uint8_t>(19, 0x41));
}

TEST(LzssDecoder, CopyIsCutAtTheUnpackedSize) {
    bool ok = false;
    EXPECT_EQ(Decode(Bytes({0x02, 0x41, 0x00, 0x0F, 0x00}), 7, &ok), std::vector<std::uint8_t>(7, 0x41));
    EXPECT_TRUE(ok);
}

TEST(LzssDecoder, LengthCodesReachFrom3To273) {
    struct Case {
        std::vector<std::uint8_t> match;  // b1, b2 [, e]
        std::size_t length;
    } const cases[] = {
        {Bytes({0x00, 0x00}), 3},
        {Bytes({0x00, 0x0E}), 17},
        {Bytes({0x00, 0x0F, 0x00}), 18},
        {Bytes({0x00, 0x0F, 0xFF}), 273},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> stream = {0x02, 0x5A};
        // Room for the whole stream first: growing it in the insert, GCC 12 at -O3 sees a copy out of bounds.
        stream.reserve(stream.size() + c.match.size() + 1);
        stream.insert(stream.end(), c.match.begin(), c.match.end());
        stream.push_back(0x7B);  // a literal after the copy shows where the copy ended
        bool ok = false;
        const auto out = Decode(stream, 1 + c.length + 1, &ok);
        ASSERT_TRUE(ok) << c.length;
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end() - 1), std::vector<std::uint8_t>(1 + c.length, 0x5A));
        EXPECT_EQ(out.back(), 0x7B);
    }
}

TEST(LzssDecoder, PositionsAreAbsoluteInTheRingAfterItWraps) {
    // 5000 literals, then copies from ring positions 1000 (last written by byte 1000) and 100
    // (overwritten by byte 4196), then one from the position about to be written, which still
    // holds the byte a whole ring back (912).
    std::vector<std::uint8_t> literals = archive_test::RandomBytes(5000, 7);
    std::vector<std::uint8_t> stream;
    for (std::size_t i = 0; i < literals.size(); i += 8) {
        stream.push_back(0);
        stream.insert(stream.end(), literals.begin() + static_cast<std::ptrdiff_t>(i),
                      literals.begin() + static_cast<std::ptrdiff_t>(i + 8));
    }
    stream.push_back(0x07);
    for (int p : {1000, 100, 912}) {
        stream.push_back(static_cast<std::uint8_t>(p & 0xFF));
        stream.push_back(static_cast<std::uint8_t>((p >> 8) << 4 | 1));  // length 4
    }
    bool ok = false;
    const auto out = Decode(stream, 5012, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(std::equal(literals.begin(), literals.end(), out.begin()));
    const std::size_t from[] = {1000, 4196, 912};
    for (std::size_t k = 0; k < 3; ++k) {
        // Each copy also moves the write position, so later positions refer to its own bytes.
        std::vector<std::uint8_t> expected(out.begin() + static_cast<std::ptrdiff_t>(from[k]),
                                           out.begin() + static_cast<std::ptrdiff_t>(from[k] + 4));
        std::vector<std::uint8_t> got(out.begin() + static_cast<std::ptrdiff_t>(5000 + 4 * k),
                                      out.begin() + static_cast<std::ptrdiff_t>(5004 + 4 * k));
        EXPECT_EQ(got, expected) << "copy " << k;
    }
}

TEST(LzssDecoder, CopiesFromPositionsNotYetWrittenReadTheZerosOfTheFreshRing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stream;
        std::vector<std::uint8_t> expected;
    } const cases[] = {
        {"copy before any byte", Bytes({0x01, 0x00, 0x00}), Bytes({0, 0, 0})},
        {"position just ahead of r", Bytes({0x02, 0x41, 0x02, 0x00}), Bytes({0x41, 0, 0, 0})},
        {"position equal to r before the ring is full", Bytes({0x02, 0x41, 0x01, 0x00}), Bytes({0x41, 0, 0, 0})},
        // Position 4095 holds a zero; the copy then wraps to position 0 and reads written bytes.
        {"the ring's last position, then its first", Bytes({0x06, 0x41, 0x00, 0x00, 0xFF, 0xF0}),
         Bytes({0x41, 0x41, 0x41, 0x41, 0, 0x41, 0x41})},
        // From 4095 with one byte written: zero, then the literal, then the zero just copied, ...
        {"a copy reading the zeros it has just written", Bytes({0x02, 0x41, 0xFF, 0xF1}),
         Bytes({0x41, 0, 0x41, 0, 0x41})},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Decode(c.stream, c.expected.size(), &ok), c.expected) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
}

TEST(LzssDecoder, EveryTruncationOfAStreamFails) {
    const auto data = archive_test::TextBytes(40);
    const auto stream = EncodeLzss(data);
    ASSERT_TRUE(Decode(stream, data.size()) == data);
    for (std::size_t n = 0; n < stream.size(); ++n) {
        bool ok = true;
        Decode(std::vector<std::uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n)), data.size(),
               &ok);
        EXPECT_FALSE(ok) << "stream cut to " << n << " of " << stream.size() << " bytes";
    }
}
