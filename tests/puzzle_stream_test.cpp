// The saved puzzle's block stream on real files: block layout, round trips of every size class,
// sticky failures, the safe replacement of an existing file, and damaged files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Deflate.h"
#include "file_size_limit.h"
#include "puzzle/PuzzleStream.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

using Bytes = std::vector<unsigned char>;

// Content that compresses somewhat but not to nothing: runs of a few values.
Bytes MakeContent(std::size_t n, std::uint32_t seed = 3) {
    Bytes content(n);
    // The seed fixes the sequence, so equal arguments give equal bytes and a test can rebuild its
    // content at will. The base value changes every 5 bytes and runs from 0 to 6; about one byte
    // in four has a random amount added.
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < n; ++i)
        content[i] = static_cast<unsigned char>((i / 5) % 7 + (random() % 4 == 0 ? random() : 0));
    return content;
}

// Reads the low byte first: 00 00 01 00 gives 65536. Each byte is widened before its shift so that
// the top one cannot run into a sign bit. The caller must make sure that four bytes exist at the
// offset.
std::uint32_t U32At(const Bytes& file, std::size_t at) {
    return static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
           static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
}

// The inverse of U32At: 65535 is stored as FF FF 00 00. It overwrites bytes in place and never
// grows the vector, so room for the four bytes must already be there.
void PutU32At(Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// One block as it lies in the file: 8 bytes of header, two 32-bit numbers, followed by storedSize
// bytes of compressed data. The next block starts at offset + 8 + storedSize.
struct Block {
    std::size_t offset;  // of its header
    std::uint32_t rawSize;
    std::uint32_t storedSize;
};

// Walks the block headers; the walk must end exactly at the end of the file.
std::vector<Block> Blocks(const Bytes& file) {
    std::vector<Block> blocks;
    std::size_t at = 0;
    // A header needs 8 bytes, so a shorter remainder ends the walk with the position before the
    // end of the file, and a stored size that is too large carries it past the end. Either way the
    // comparison after the loop fails.
    while (at + 8 <= file.size()) {
        blocks.push_back({at, U32At(file, at), U32At(file, at + 4)});
        at += 8 + blocks.back().storedSize;
    }
    EXPECT_EQ(at, file.size());
    return blocks;
}

// Writes content in pieces of the given size, as a saved puzzle writes its fields.
bool WriteStream(const std::string& path, const Bytes& content, std::size_t piece) {
    PuzzleStream stream(path, true);
    // The last piece is cut to what is left: 65537 bytes in pieces of 1000 make 65 full ones and
    // one of 537. Empty content makes no write at all and goes straight to Close. The piece size
    // must not be 0, or the loop would not advance.
    for (std::size_t at = 0; at < content.size(); at += piece)
        if (!stream.WriteBytes(content.data() + at, std::min(piece, content.size() - at)))
            return false;
    // The writes alone do not put the file in place, so the result of Close decides whether the
    // save succeeded.
    return stream.Close();
}

class PuzzleStreamTest : public ::testing::Test {
protected:
    // Declared before path, whose initialiser asks the folder for a name; members are built in the
    // order of declaration.
    TempFolder folder;
    std::string path = folder.File("game.pzq");
};

// A content size and the blocks it must fill, which is the size divided by 65536 and rounded up:
// 65536 gives 1, 65537 gives 2, and 0 gives none.
struct SizeCase {
    std::size_t size;
    std::size_t blocks;
};

class PuzzleStreamSizes : public PuzzleStreamTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PuzzleStreamSizes, WholeBlocksRoundTrip) {
    const Bytes content = MakeContent(GetParam().size);
    ASSERT_TRUE(WriteStream(path, content, 1000));
    const Bytes file = ReadBytes(path);
    const std::vector<Block> blocks = Blocks(file);
    ASSERT_EQ(blocks.size(), GetParam().blocks);
    for (const Block& block : blocks) {
        // The raw size is the full 65536 even for one byte of content, because a block is filled
        // up before it is stored. The content's true length is thus not in the file; the reader
        // has to know how much to ask for.
        EXPECT_EQ(block.rawSize, 65536u);
        EXPECT_LE(block.storedSize, CompressWorkSpace(65536));
    }
    PuzzleStream reader(path, false);
    Bytes back(content.size());
    // Read in pieces of another size, so reads straddle the block ends differently.
    for (std::size_t at = 0; at < back.size(); at += 777)
        ASSERT_TRUE(reader.ReadBytes(back.data() + at, std::min<std::size_t>(777, back.size() - at)));
    EXPECT_EQ(back, content);
    // The rest of the last block can be read; nothing beyond it.
    const std::size_t rest = blocks.size() * 65536 - content.size();
    Bytes tail(rest);
    EXPECT_TRUE(reader.ReadBytes(tail.data(), tail.size()));
    unsigned char one;
    EXPECT_FALSE(reader.ReadBytes(&one, 1));
    EXPECT_TRUE(reader.failed);
}

// The sizes sit on both sides of a block's end, where a block begun too early or too late would
// show. The size also forms the test's name, such as Bytes65537, so a size may appear only once in
// the list.
INSTANTIATE_TEST_SUITE_P(Sizes, PuzzleStreamSizes,
                         ::testing::Values(SizeCase{0, 0}, SizeCase{1, 1}, SizeCase{65535, 1}, SizeCase{65536, 1},
                                           SizeCase{65537, 2}, SizeCase{70649, 2}, SizeCase{3 * 65536, 3},
                                           SizeCase{3 * 65536 + 1, 4}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) {
                             return "Bytes" + std::to_string(param.param.size);
                         });

TEST_F(PuzzleStreamTest, OneCallMayCrossSeveralBlocks) {
    // 131172 bytes are handed over in one call and read back in one, so both directions have to
    // loop over two full blocks and a third holding only 100 bytes of content.
    const Bytes content = MakeContent(2 * 65536 + 100, 9);
    ASSERT_TRUE(WriteStream(path, content, content.size()));
    PuzzleStream reader(path, false);
    Bytes back(content.size());
    ASSERT_TRUE(reader.ReadBytes(back.data(), back.size()));
    EXPECT_EQ(back, content);
}

TEST_F(PuzzleStreamTest, TheLastBlockIsPaddedWithZeros) {
    const Bytes content = MakeContent(70649);
    ASSERT_TRUE(WriteStream(path, content, 4096));
    PuzzleStream reader(path, false);
    Bytes all(2 * 65536);
    ASSERT_TRUE(reader.ReadBytes(all.data(), all.size()));
    // 70649 - 65536 = 5113 bytes of the second block are content; the remaining 60423 must be
    // zeros and not leftovers of the first block.
    EXPECT_TRUE(std::all_of(all.begin() + 70649, all.end(), [](unsigned char b) { return b == 0; }));
}

TEST_F(PuzzleStreamTest, IncompressibleContentRoundTrips) {
    Bytes content(3 * 65536);
    std::mt19937 random(5);
    // Random bytes hardly compress, so this covers blocks whose stored form is not smaller than
    // the raw one. Neither side may count on a saving.
    for (unsigned char& b : content)
        b = static_cast<unsigned char>(random());
    ASSERT_TRUE(WriteStream(path, content, 65536));
    PuzzleStream reader(path, false);
    Bytes back(content.size());
    ASSERT_TRUE(reader.ReadBytes(back.data(), back.size()));
    EXPECT_EQ(back, content);
}

TEST_F(PuzzleStreamTest, ReadingAMissingFileFailsAndCreatesNothing) {
    PuzzleStream reader(path, false);
    // A failed open raises both flags: openFailed tells the cause, and failed makes the later
    // calls refuse.
    EXPECT_TRUE(reader.openFailed);
    EXPECT_TRUE(reader.failed);
    unsigned char byte;
    EXPECT_FALSE(reader.ReadBytes(&byte, 1));
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(PuzzleStreamTest, WritingIntoAMissingFolderFailsAndCreatesNothing) {
    PuzzleStream writer(folder.File("gone/game.pzq"), true);
    EXPECT_TRUE(writer.openFailed);
    EXPECT_FALSE(writer.WriteBytes("abc", 3));
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(PuzzleStreamTest, NothingReplacesTheFileUntilTheStreamCloses) {
    const Bytes old = {1, 2, 3};
    // The old file need not be a valid stream. The writer replaces it without reading it.
    WriteBytes(path, old);
    PuzzleStream writer(path, true);
    // 200000 bytes are 3 full blocks and 3392 bytes more, so there is enough data for whole blocks
    // to be written before Close, and the old file must still be untouched then. Close adds the
    // padded fourth.
    const Bytes content = MakeContent(200000);
    ASSERT_TRUE(writer.WriteBytes(content.data(), content.size()));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(Blocks(ReadBytes(path)).size(), 4u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"game.pzq"});
}

TEST_F(PuzzleStreamTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    const Bytes content = MakeContent(5 * 65536, 11);
    ASSERT_TRUE(WriteStream(path, content, 65536));
    const Bytes old = ReadBytes(path);
    ASSERT_GT(old.size(), 2000u);
    // Both contents have the same make-up and length, so the new file would come out about as
    // large as the old one and hits a limit of half that size midway. The seeds differ so that a
    // partly replaced file could not pass for the old one.
    ASSERT_TRUE(LimitFileSize(old.size() / 2));
    PuzzleStream writer(path, true);
    const Bytes other = MakeContent(5 * 65536, 12);
    // The limit may show at a write or only when Close finishes the file, so the loop merely stops
    // at the first refusal, and the firm checks are made on Close and on the failed flag.
    bool wrote = true;
    for (std::size_t at = 0; at < other.size() && wrote; at += 65536)
        wrote = writer.WriteBytes(other.data() + at, 65536);
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(writer.failed);
    EXPECT_FALSE(writer.WriteBytes("x", 1));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"game.pzq"});
}

// A good two-block file, and ways to damage it.
class DamagedStream : public PuzzleStreamTest {
protected:
    void SetUp() override {
        // The content is 65536 + 5113 bytes, giving one full block and one padded block. The
        // damage can thus be aimed at the first block or at the second, which is read after a good
        // one.
        ASSERT_TRUE(WriteStream(path, content, 65536));
        file = ReadBytes(path);
        blocks = Blocks(file);
        ASSERT_EQ(blocks.size(), 2u);
    }
    // Reads the whole content back from bytes written as the file.
    bool ReadsBack(const Bytes& bytes) {
        // Overwrites the file on each call, so one damaged version does not carry over into the
        // next. The result is true only if the read succeeds and the bytes match; the failed flag
        // has to agree with the read's own answer.
        WriteBytes(path, bytes);
        PuzzleStream reader(path, false);
        Bytes back(content.size());
        const bool ok = reader.ReadBytes(back.data(), back.size());
        EXPECT_EQ(reader.failed, !ok);
        reader.Close();
        EXPECT_EQ(ReadBytes(path), bytes);  // a reading stream never changes its file
        return ok && back == content;
    }
    // The first length bytes of the good file; length must not exceed the file's size.
    Bytes Cut(std::size_t length) const {
        return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    }

    Bytes content = MakeContent(70649);
    Bytes file;
    std::vector<Block> blocks;
};

// The control for the tests below: without it they could pass merely because ReadsBack refused
// everything.
TEST_F(DamagedStream, TheUndamagedFileReads) { EXPECT_TRUE(ReadsBack(file)); }

TEST_F(DamagedStream, FilesCutShortAnywhereAreRefused) {
    const std::size_t second = blocks[1].offset;
    // The cuts fall at an empty file, inside the first header, inside the first data, between the
    // blocks, inside the second header, just after it, inside the second data and one byte before
    // the end. The cut between the blocks leaves a well-formed file of one block, which is refused
    // because 70649 bytes need two.
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{blocks[0].storedSize / 2 + 8}, second,
                                     second + 3, second + 8, second + 8 + blocks[1].storedSize / 2, file.size() - 1})
        EXPECT_FALSE(ReadsBack(Cut(length))) << length;
}

TEST_F(DamagedStream, BadBlockHeadersAreRefused) {
    const std::size_t second = blocks[1].offset;
    // A block's raw size is at its offset and its stored size 4 bytes later; the first block is at
    // 0. A raw size of 65535 in the second block would still cover the 5113 bytes wanted from it,
    // so the header has to be held to exactly 65536.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"raw size one short", second, 65535},
        {"raw size one over", 0, 65537},
        {"stored size zero", second + 4, 0},
        {"stored size past the end", second + 4, blocks[1].storedSize + 1},
        {"stored size far past the end", 4, 0xFFFFFFFFu},
        {"stored size one short", second + 4, blocks[1].storedSize - 1},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that exactly one number is wrong at a time.
        Bytes damaged = file;
        PutU32At(damaged, c.at, c.value);
        EXPECT_FALSE(ReadsBack(damaged)) << c.what;
    }
}

TEST_F(DamagedStream, BlocksDecodingToTheWrongSizeAreRefused) {
    // The header is right in both numbers and the data is a complete compressed stream, but it
    // unpacks to one byte less or more than a block. Header checks cannot catch this; the unpacked
    // length must be compared too, and the longer case must not run past a 65536-byte buffer.
    for (const std::size_t size : {std::size_t{65535}, std::size_t{65537}}) {
        const Bytes raw = MakeContent(size);
        const std::optional<std::vector<std::uint8_t>> stream = CompressBlock(raw.data(), raw.size());
        ASSERT_TRUE(stream);
        Bytes damaged = Cut(blocks[1].offset);
        // Makes room for the header first, because PutU32At writes only into bytes that exist.
        damaged.resize(damaged.size() + 8);
        PutU32At(damaged, blocks[1].offset, 65536);
        PutU32At(damaged, blocks[1].offset + 4, static_cast<std::uint32_t>(stream->size()));
        damaged.insert(damaged.end(), stream->begin(), stream->end());
        EXPECT_FALSE(ReadsBack(damaged)) << size;
    }
}

TEST_F(DamagedStream, AFailedReadSticks) {
    Bytes damaged = file;
    PutU32At(damaged, blocks[1].offset, 1);
    WriteBytes(path, damaged);
    PuzzleStream reader(path, false);
    Bytes first(65536);
    // The first block is good and must be delivered in full: damage in the second may only show
    // once a byte from it is asked for.
    ASSERT_TRUE(reader.ReadBytes(first.data(), first.size()));
    unsigned char byte;
    EXPECT_FALSE(reader.ReadBytes(&byte, 1));
    // A read of 0 bytes succeeds on a good stream but fails here. A caller can therefore make many
    // reads and test only the last one, or Close, which reports the failure as well.
    EXPECT_FALSE(reader.ReadBytes(&byte, 0));
    EXPECT_FALSE(reader.Close());
}

}  // namespace
