// The "0cra" container: opening from a file, an offset or bytes, name and tag lookups, the
// shared entry cache, and every way a corrupt or short archive ends in empty results.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/Archive.h"
#include "packing/ArchiveWriter.h"
#include "packing/LzssEncoder.h"
#include "temp_folder.h"

using namespace tolvi;

using archive_test::Bytes;
using archive_test::EntryField;
using archive_test::PutLe32;
using archive_test::RawArchive;
using archive_test::RawEntry;

namespace {

// Keeps the bytes alive for the archive, as a program resource would.
struct MemoryArchive {
    // The span is taken from the member, after the data has been moved into it, and not from the
    // parameter. The offset is where the archive begins within the bytes.
    explicit MemoryArchive(std::vector<std::uint8_t> data, std::uint64_t offset = 0)
        : bytes(std::move(data)),
          archive(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), offset) {}
    // Must stay declared before the archive, so that the bytes are in place when it is built and
    // still there when it is destroyed.
    std::vector<std::uint8_t> bytes;
    Archive archive;
};

// The name goes into the archive's header, where the header test finds it again.
std::vector<std::uint8_t> Packed(const std::vector<PackEntry>& entries, const std::string& name = "finita") {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(WriteArchive(name, entries, out, error)) << error;
    return out;
}

// Covers the three storage methods. Two entries share the tag "ani0", and their order matters: the
// lookup by tag expects "tolvi", the earlier one. "pond.scn" shows that a dot and what follows
// belong to the name.
std::vector<PackEntry> FinishLikeEntries() {
    return {
        {"make", EntryTag("gla0"), archive_test::PictureBytes(200, 160, 3), PackMethod::Huffman},
        {"tolvi", EntryTag("ani0"), archive_test::RandomBytes(48, 1), PackMethod::Stored},
        {"brunvel", EntryTag("ani0"), archive_test::RandomBytes(48, 2), PackMethod::Stored},
        {"pond.scn", EntryTag("text"), archive_test::TextBytes(20), PackMethod::Lzss},
    };
}

// A failed load gives an empty vector, so a comparison fails instead of reading through null. The
// bytes are copied, and the reference taken by the load is not released here.
std::vector<std::uint8_t> Content(const LoadedEntry& entry) {
    return entry.data == nullptr ? std::vector<std::uint8_t>()
                                 : std::vector<std::uint8_t>(entry.data, entry.data + entry.size);
}

}  // namespace

TEST(Archive, ReadsHeaderAndCompressedDirectoryOfAPackedArchive) {
    const auto entries = FinishLikeEntries();
    MemoryArchive m(Packed(entries));
    const Archive& a = m.archive;
    // An ASSERT, since the lines below read through the optional.
    ASSERT_TRUE(a.directory.has_value());
    ASSERT_EQ(a.directory->size(), entries.size());
    EXPECT_EQ(a.header.magic, EntryTag("0cra"));
    EXPECT_STREQ(a.header.name, "finita");
    // The header takes 40 bytes and the directory follows at once.
    EXPECT_EQ(a.header.directoryOffset, 40u);
    // Four plain entries of 40 bytes would take 160.
    EXPECT_LT(a.header.directoryStoredSize, entries.size() * 40) << "the directory compresses";
    EXPECT_EQ(a.header.dataOffset, 40u + a.header.directoryStoredSize);
    // The last entry ends exactly at the end of the archive.
    const DirectoryEntry& last = a.directory->back();
    // Entry offsets count from the data area, so its own offset is added first. A gap or bytes
    // left over at the end would show here.
    EXPECT_EQ(a.header.dataOffset + last.offset + last.storedSize, m.bytes.size());
}

TEST(Archive, LooksUpNamesIgnoringCaseAndTagsExactly) {
    MemoryArchive m(Packed(FinishLikeEntries()));
    Archive& a = m.archive;
    for (const char* name : {"make", "MAKE", "Make"}) {
        EXPECT_TRUE(a.HasEntry(name)) << name;
        EXPECT_EQ(a.EntryType(name), EntryTag("gla0")) << name;
        // The unpacked size, 32000, although the entry is stored compressed.
        EXPECT_EQ(a.EntrySize(name), 200u * 160u) << name;
    }
    // A name has to match as a whole: a shorter start, a longer name or a missing ".scn" finds
    // nothing.
    for (const char* name : {"make.scn", "mak", "makes", "", "pond"}) {
        EXPECT_FALSE(a.HasEntry(name)) << name;
        EXPECT_EQ(a.EntryType(name), 0u) << name;
        EXPECT_EQ(a.EntrySize(name), 0u) << name;
        EXPECT_EQ(a.LoadEntry(name).data, nullptr) << name;
    }
    ASSERT_NE(a.FindEntryByType(EntryTag("ani0")), nullptr);
    EXPECT_STREQ(a.FindEntryByType(EntryTag("ani0"))->name, "tolvi") << "the first of that type";
    // Tags are compared as numbers, so the case of their letters counts.
    EXPECT_EQ(a.FindEntryByType(EntryTag("ANI0")), nullptr);
}

TEST(Archive, FirstEntryOfADuplicatedNameWins) {
    // The names differ only in case, so they are duplicates to the lookup alone. Different types
    // and contents show which entry was taken.
    MemoryArchive m(RawArchive({{"Twin", 1, 2, Bytes({1, 1})}, {"twin", 2, 3, Bytes({2, 2, 2})}}));
    EXPECT_EQ(m.archive.EntryType("TWIN"), 1u);
    EXPECT_EQ(Content(m.archive.LoadEntry("twin")), Bytes({1, 1}));
}

TEST(Archive, NamesOfSixteenCharactersNeverMatch) {
    // A field holding 15 characters and its terminator, and one filled with 16 characters.
    MemoryArchive m(RawArchive({{"abcdefghijklmno", 1, 1, Bytes({7})}, {"ABCDEFGHIJKLMNOP", 2, 1, Bytes({8})}}));
    Archive& a = m.archive;
    EXPECT_TRUE(a.HasEntry("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(Content(a.LoadEntry("abcdefghijklmno")), Bytes({7}));
    // Sixteen characters leave no room for a terminator in the 16-byte field. The second entry
    // holds just such a name and still must not be found, nor may a longer name be cut down to it.
    for (const char* name : {"abcdefghijklmnop", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ"}) {
        EXPECT_FALSE(a.HasEntry(name)) << name;
        EXPECT_EQ(a.LoadEntry(name).data, nullptr) << name;
    }
    // Alone, the unterminated field is not its 15-character start either.
    MemoryArchive alone(RawArchive({{"ABCDEFGHIJKLMNOP", 2, 1, Bytes({8})}}));
    // The entry with the 15-character name is absent here, so a match could only come from cutting
    // the 16-character field short.
    EXPECT_FALSE(alone.archive.HasEntry("ABCDEFGHIJKLMNO"));
    EXPECT_FALSE(alone.archive.HasEntry("ABCDEFGHIJKLMNOP"));
}

TEST(Archive, LoadsShareOneCountedCopyPerName) {
    MemoryArchive m(Packed(FinishLikeEntries()));
    Archive& a = m.archive;
    const LoadedEntry first = a.LoadEntry("make");
    ASSERT_NE(first.data, nullptr);
    EXPECT_EQ(first.type, EntryTag("gla0"));
    EXPECT_EQ(Content(first), archive_test::PictureBytes(200, 160, 3));
    // The count goes to two here, back to one with the first release, to two with the third load,
    // and then down to zero. Only the release that reaches zero returns true.
    const LoadedEntry second = a.LoadEntry("MAKE");
    EXPECT_EQ(second.data, first.data);
    EXPECT_EQ(second.type, 0u) << "the type comes only with the read";

    EXPECT_FALSE(a.ReleaseEntry("make"));
    const LoadedEntry third = a.LoadEntry("make");
    EXPECT_EQ(third.data, first.data) << "one reference was left";
    EXPECT_EQ(third.type, 0u);
    EXPECT_FALSE(a.ReleaseEntry("make"));
    EXPECT_TRUE(a.ReleaseEntry("Make")) << "the last reference frees it";
    EXPECT_FALSE(a.ReleaseEntry("make")) << "nothing left to release";
    // The type is there again, which shows that the data was read anew and not kept after the last
    // release.
    EXPECT_EQ(a.LoadEntry("make").type, EntryTag("gla0")) << "read again";
}

TEST(Archive, PlainEntryIsNeverUnpackedWhateverItsFirstByte) {
    std::vector<RawEntry> entries;
    for (int method : {1, 2, 3}) {
        // Seven bytes stored and seven unpacked: equal sizes alone mark the entry as plain. The
        // first bytes 1, 2 and 3, followed by what could be a size of 5, are there to tempt a
        // reader that looks at the contents.
        entries.push_back(
            {std::string("m").append(std::to_string(method)), 0, 7, Bytes({method, 5, 0, 0, 0, 0x41, 0x42})});
    }
    // Not equal sizes and an unknown method byte: the bytes as they are, cut at the unpacked size.
    entries.push_back({"other", 0, 3, Bytes({9, 8, 7, 6})});
    MemoryArchive m(RawArchive(entries));
    for (int method : {1, 2, 3}) {
        EXPECT_EQ(Content(m.archive.LoadEntry(std::string("m").append(std::to_string(method)))),
                  Bytes({method, 5, 0, 0, 0, 0x41, 0x42}));
    }
    EXPECT_EQ(Content(m.archive.LoadEntry("other")), Bytes({9, 8, 7}));
}

TEST(Archive, OpensAtAnOffsetInsideAFile) {
    TempFolder dir;
    // Noise stands before the archive, so it can be found only by using the offset.
    auto bytes = archive_test::RandomBytes(1000, 6);
    const auto packed = Packed(FinishLikeEntries());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    WriteBytes(dir.Root() / "inside.bin", bytes);
    WriteBytes(dir.Root() / "whole.zvk", packed);

    const auto inside = Archive::OpenArchiveFile((dir.Root() / "inside.bin").string(), 1000);
    ASSERT_TRUE(inside->directory.has_value());
    // The archive was packed as if it began at 0, and opening has added the 1000: the header's
    // offsets count from the start of the file afterwards.
    EXPECT_EQ(inside->header.dataOffset, 1000u + 40u + inside->header.directoryStoredSize);
    EXPECT_EQ(Content(inside->LoadEntry("brunvel")), archive_test::RandomBytes(48, 2));
    EXPECT_EQ(Content(inside->LoadEntry("make")), archive_test::PictureBytes(200, 160, 3));

    const auto whole = Archive::OpenArchiveFile((dir.Root() / "whole.zvk").string(), 0);
    EXPECT_EQ(Content(whole->LoadEntry("pond.scn")), archive_test::TextBytes(20));
}

TEST(Archive, UnreadableArchivesAreEmpty) {
    // 40 bytes of header, two directory entries of 40 and 5 bytes of data. The cases below each
    // spoil a copy of it.
    const auto good = RawArchive({{"a", 1, 3, Bytes({1, 2, 3})}, {"b", 1, 2, Bytes({4, 5})}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The last two are one byte short of a whole header and of a whole directory.
    std::vector<Case> cases = {
        {"no bytes", {}},
        {"39-byte header", {good.begin(), good.begin() + 39}},
        {"directory cut short", {good.begin(), good.begin() + 40 + 79}},
    };
    auto far = good;
    PutLe32(far, 24, 0xFFFFFFF0u);
    cases.push_back({"directory offset past the end", far});
    auto huge = good;
    // 0x20000000 * 40 is 0x500000000, whose low 32 bits are zero: worked out in 32 bits, the
    // directory would seem to need no room at all.
    PutLe32(huge, 28, 0x20000000u);  // N x 40 passes 32 bits
    cases.push_back({"entry count beyond any directory", huge});
    auto badBlock = good;
    // Two entries need 80 bytes, so 79 no longer marks a plain directory. Byte 40 then becomes the
    // method, 41 to 44 the unpacked size, and the stream starts at 45.
    PutLe32(badBlock, 32, 80 - 1);  // stored size differs: the directory is read as a block
    badBlock[40] = 2;  // LZSS, 80 bytes, starting with a copy from before the first byte
    PutLe32(badBlock, 41, 80);
    badBlock[45] = 0x01;
    cases.push_back({"directory block that does not decode", badBlock});
    for (const Case& c : cases) {
        MemoryArchive m(c.bytes);
        // The archive object exists even so; without a directory its lookups find nothing and its
        // loads return null.
        EXPECT_FALSE(m.archive.directory.has_value()) << c.what;
        EXPECT_FALSE(m.archive.HasEntry("a")) << c.what;
        EXPECT_EQ(m.archive.LoadEntry("a").data, nullptr) << c.what;
    }
    // Opening still returns an object when there is no such file, so the result can be used
    // without a null check.
    const auto missing = Archive::OpenArchiveFile("/nonexistent/none.zvk", 0);
    EXPECT_FALSE(missing->directory.has_value());
    EXPECT_EQ(missing->LoadEntry("a").data, nullptr);
    const auto noResource = Archive::OpenArchiveResource("NOSUCHTYPE", 1);
    EXPECT_FALSE(noResource->directory.has_value());
    EXPECT_FALSE(noResource->HasEntry("make"));
}

TEST(Archive, EntriesOutsideTheDataOrBadBlocksLoadNothing) {
    struct Case {
        const char* what;
        // Byte position within a directory entry: 8 is the offset, 16 the unpacked size, 36 the
        // stored size.
        std::size_t field;
        std::uint32_t value;
    } const cases[] = {
        {"offset past the end", 8, 0xFFFFFF00u},
        {"stored size past the end", 36, 1000},
        {"unpacked size beyond any entry", 16, 0xFFFFFFFFu},
        {"compressed block that ends early", 16, 500},  // stored 3 != 500: LZSS stream "2, 3" is cut
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so just one field of the first entry is wrong at a time.
        // Untouched, its sizes are both 3 and it would load as plain bytes.
        auto bytes = RawArchive({{"bad", 1, 3, Bytes({2, 0xFF, 0})}, {"good", 1, 2, Bytes({4, 5})}});
        PutLe32(bytes, EntryField(0, c.field), c.value);
        MemoryArchive m(bytes);
        ASSERT_TRUE(m.archive.directory.has_value()) << c.what;
        EXPECT_EQ(m.archive.LoadEntry("bad").data, nullptr) << c.what;
        EXPECT_EQ(m.archive.LoadEntry("bad").data, nullptr) << c.what << ": nothing was cached";
        // A failed load must not leave a reference behind, so there is nothing to release.
        EXPECT_FALSE(m.archive.ReleaseEntry("bad")) << c.what;
    }
}

TEST(Archive, AFailedReadLeavesTheStreamFailed) {
    // The stream's failure is sticky: after an entry reaching past the end, no read succeeds.
    auto bytes = RawArchive({{"bad", 1, 3, Bytes({1, 2, 3})}, {"good", 1, 2, Bytes({4, 5})}});
    // Both sizes become 103, so the entry still counts as plain and the read itself runs past the
    // 5 bytes of data.
    PutLe32(bytes, EntryField(0, 36), 3 + 100);
    PutLe32(bytes, EntryField(0, 16), 3 + 100);
    MemoryArchive m(bytes);
    EXPECT_EQ(m.archive.LoadEntry("bad").data, nullptr);
    EXPECT_TRUE(m.archive.stream->Failed());
    // This entry is intact, and only the earlier failure keeps it from loading; the fresh archive
    // below reads the same content.
    EXPECT_EQ(m.archive.LoadEntry("good").data, nullptr);

    MemoryArchive fresh(RawArchive({{"good", 1, 2, Bytes({4, 5})}}));
    EXPECT_EQ(Content(fresh.archive.LoadEntry("good")), Bytes({4, 5}));
}

TEST(ArchiveStream, ResourceReadsStopAtTheEndAndStayFailed) {
    const auto bytes = Bytes({1, 2, 3, 4, 5});
    ArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    std::uint8_t out[8] = {};
    EXPECT_EQ(stream.ReadAt(1, out, 3), 3u);
    EXPECT_EQ(out[0], 2);
    EXPECT_FALSE(stream.Failed());
    // Of the eight bytes asked for only 4 and 5 are left. They are delivered, but the short count
    // marks the stream as failed.
    EXPECT_EQ(stream.ReadAt(3, out, 8), 2u) << "the bytes up to the end";
    EXPECT_EQ(out[1], 5);
    EXPECT_TRUE(stream.Failed());
    // Position 0 could be read before; after the failure it gives nothing.
    EXPECT_EQ(stream.ReadAt(0, out, 1), 0u);

    ArchiveStream past{std::span<const std::uint8_t>(bytes)};
    // Position 5 is just past the last byte, the nearest one that must fail.
    EXPECT_EQ(past.ReadAt(5, out, 1), 0u);
    EXPECT_TRUE(past.Failed());
}

TEST(ArchiveStream, FileReadsStopAtTheEndAndStayFailed) {
    TempFolder dir;
    WriteBytes(dir.Root() / "f.bin", Bytes({1, 2, 3, 4, 5}));
    ArchiveStream stream((dir.Root() / "f.bin").string());
    std::uint8_t out[8] = {};
    // Reading the very last byte is no failure: the next read still delivers bytes.
    EXPECT_EQ(stream.ReadAt(4, out, 1), 1u);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(stream.ReadAt(2, out, 8), 3u);
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(stream.ReadAt(0, out, 1), 0u);
    // A file that cannot be opened leaves the stream failed from the start, with no exception to
    // catch.
    EXPECT_TRUE(ArchiveStream("/nonexistent/f.bin").Failed());
}

TEST(ArchiveStream, CompressedBlocksMustLieInsideTheStream) {
    // A method 2 block of 3000 bytes behind 7 leading bytes, in a resource and in a file.
    const auto content = archive_test::TextBytes(120);
    auto bytes = Bytes({9, 9, 9, 9, 9, 9, 9, 2});
    // Makes room for the unpacked size, which goes to bytes 8 to 11, right behind the method byte
    // at 7.
    bytes.resize(bytes.size() + 4);
    PutLe32(bytes, 8, static_cast<std::uint32_t>(content.size()));
    const auto stream = EncodeLzss(content);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    // The stored size counts from the method byte, so only the 7 leading bytes are taken off.
    const auto stored = static_cast<std::uint32_t>(bytes.size() - 7);
    const auto unpacked = static_cast<std::uint32_t>(content.size());
    // With equal sizes the block would be taken for plain bytes and nothing would be unpacked.
    ASSERT_LT(stored, unpacked);

    TempFolder dir;
    WriteBytes(dir.Root() / "block.bin", bytes);
    for (const bool fromFile : {false, true}) {
        // Opens a new stream for each check, since one that has failed cannot be used again.
        const auto open = [&] {
            return fromFile ? std::make_unique<ArchiveStream>((dir.Root() / "block.bin").string())
                            : std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes));
        };
        std::vector<std::uint8_t> out(unpacked);
        const auto whole = open();
        EXPECT_EQ(whole->ReadBlockAt(7, out.data(), unpacked, stored), unpacked) << fromFile << ": ends at the end";
        EXPECT_EQ(out, content) << fromFile;
        EXPECT_FALSE(whole->Failed()) << fromFile;

        // Sizes far beyond the stream are refused before anything is read, and the failure sticks.
        for (const std::uint32_t claimed : {stored + 1, MaxBlockSize}) {
            const auto beyond = open();
            EXPECT_EQ(beyond->ReadBlockAt(7, out.data(), unpacked, claimed), 0u) << fromFile << " " << claimed;
            EXPECT_TRUE(beyond->Failed()) << fromFile << " " << claimed;
            // The same request succeeded on the first stream, so only the earlier failure can
            // refuse it here.
            EXPECT_EQ(beyond->ReadBlockAt(7, out.data(), unpacked, stored), 0u) << fromFile << " " << claimed;
        }
        const auto pastTheEnd = open();
        // Starts exactly at the end, where not even a single byte is left.
        EXPECT_EQ(pastTheEnd->ReadBlockAt(bytes.size(), out.data(), unpacked, 1), 0u) << fromFile;
        EXPECT_TRUE(pastTheEnd->Failed()) << fromFile;
    }
}
