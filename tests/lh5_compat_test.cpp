// Compatibility with the lh5 method of the LHA archiver: streams that the lha program writes
// decode with the method 1 decoder, and the encoder's lh5-compatible streams extract with lha.
// Skipped where no lha program is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/HuffmanDecoder.h"
#include "packing/HuffmanEncoder.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// The shell's own lookup answers here: command -v exits with 0 only if it finds lha, and its
// output is discarded. Both tests ask this first and skip otherwise.
bool HaveLha() { return std::system("command -v lha > /dev/null 2>&1") == 0; }

// The && keeps the command from running elsewhere if the directory cannot be entered. The
// directory stands in single quotes, so its path must not contain one. The result is the raw
// status of std::system, which callers only compare with 0.
int RunIn(const std::filesystem::path& dir, const std::string& command) {
    return std::system(("cd '" + dir.string() + "' && " + command + " > /dev/null 2>&1").c_str());
}

// Reads a little-endian number of up to four bytes, highest byte first: 34 12 gives 0x12, then
// 0x12 << 8 | 0x34 = 0x1234. Nothing is checked here, so the caller must know that at + bytes lies
// within b.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

struct LzhMember {
    std::string method;
    std::uint32_t originalSize = 0;
    std::vector<std::uint8_t> packed;
};

// The members of an archive made of level-2 headers, by file name.
std::map<std::string, LzhMember> ReadLevel2Archive(const std::vector<std::uint8_t>& bytes) {
    std::map<std::string, LzhMember> members;
    std::size_t at = 0;
    // A member needs 26 bytes for its fixed fields and the first extended header's size. A zero
    // byte where a member would start ends the archive.
    while (at + 26 <= bytes.size() && bytes[at] != 0) {
        const std::uint32_t headerSize = Le(bytes, at, 2);
        EXPECT_EQ(bytes[at + 20], 2) << "header level";
        LzhMember member;
        member.method.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 7));
        // The packed size counts the stream alone, without the headers, so the next member starts
        // at headerSize + packedSize from this one.
        const std::uint32_t packedSize = Le(bytes, at + 7, 4);
        member.originalSize = Le(bytes, at + 11, 4);
        std::string name;
        // Extended headers: type, data, then the size of the next one (type + data + 2).
        std::size_t ext = at + 26;
        std::uint32_t extSize = Le(bytes, at + 24, 2);
        // Type 1 carries the file name. For "text.txt" extSize is 1 + 8 + 2 = 11: the name fills
        // ext + 1 to ext + 8 and the next size is read at ext + 9. A zero size ends the chain.
        while (extSize != 0 && ext + extSize <= at + headerSize) {
            if (bytes[ext] == 0x01)
                name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(ext + 1),
                            bytes.begin() + static_cast<std::ptrdiff_t>(ext + extSize - 2));
            const std::uint32_t next = Le(bytes, ext + extSize - 2, 2);
            ext += extSize;
            extSize = next;
        }
        const std::size_t data = at + headerSize;
        // Checked before the copy, which would otherwise read past the vector. The members read so
        // far are still returned.
        if (data + packedSize > bytes.size()) {
            ADD_FAILURE() << "member runs past the archive";
            break;
        }
        member.packed.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                             bytes.begin() + static_cast<std::ptrdiff_t>(data + packedSize));
        members[name] = member;
        at = data + packedSize;
    }
    return members;
}

// Bitwise CRC-16, lowest bit first, starting from 0 with no final inversion: the single byte 0x01
// gives 0xC0C1 and empty data gives 0. The member header carries it for the original bytes, not
// for the packed stream.
std::uint16_t Crc16(const std::vector<std::uint8_t>& data) {
    std::uint16_t crc = 0;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? static_cast<std::uint16_t>(crc >> 1 ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

// One level-0 member holding an lh5 stream.
void AppendLevel0Member(std::vector<std::uint8_t>& out, const std::string& name,
                        const std::vector<std::uint8_t>& original, const std::vector<std::uint8_t>& stream) {
    // Collects the header from the method on. The two bytes before it, size and checksum, depend
    // on the finished header and are written last.
    std::vector<std::uint8_t> h = {'-', 'l', 'h', '5', '-'};
    // Packed size comes first, then original size, each as four bytes with the lowest first: 1000
    // becomes E8 03 00 00.
    for (std::uint32_t v :
         {static_cast<std::uint32_t>(stream.size()), static_cast<std::uint32_t>(original.size()), 0x5A210000u}) {
        for (int i = 0; i < 4; ++i)
            h.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    h.push_back(0x20);
    // The header level. With the size and checksum bytes in front it lands at offset 20, where
    // ReadLevel2Archive looks for the level too.
    h.push_back(0);
    h.push_back(static_cast<std::uint8_t>(name.size()));
    h.insert(h.end(), name.begin(), name.end());
    const std::uint16_t crc = Crc16(original);
    h.push_back(static_cast<std::uint8_t>(crc));
    h.push_back(static_cast<std::uint8_t>(crc >> 8));
    std::uint8_t sum = 0;
    for (std::uint8_t b : h)
        sum = static_cast<std::uint8_t>(sum + b);
    // The size excludes itself and the checksum: 22 bytes plus the name, so 30 for "text.txt". It
    // must fit one byte, which limits names to 233 characters.
    out.push_back(static_cast<std::uint8_t>(h.size()));
    out.push_back(sum);
    out.insert(out.end(), h.begin(), h.end());
    out.insert(out.end(), stream.begin(), stream.end());
}

// The names are keys, file names and unquoted shell arguments at once, so they must be unique and
// free of spaces and shell characters.
std::map<std::string, std::vector<std::uint8_t>> SampleFiles() {
    std::vector<std::uint8_t> mixed = archive_test::RandomBytes(3000, 21);
    mixed.insert(mixed.end(), 20000, 0);
    const auto text = archive_test::TextBytes(300);
    mixed.insert(mixed.end(), text.begin(), text.end());
    return {
        {"text.txt", archive_test::TextBytes(3000)},
        {"picture.bin", archive_test::PictureBytes(400, 300, 8)},
        {"mixed.bin", mixed},
        {"zeros.bin", std::vector<std::uint8_t>(70000, 0)},
        {"small.txt", {'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o', '\n'}},
    };
}

}  // namespace

TEST(Lh5Compatibility, StreamsMadeByLhaDecodeWithMethodOne) {
    if (!HaveLha())
        GTEST_SKIP() << "no lha program";
    TempFolder dir;
    ASSERT_FALSE(dir.Root().empty());
    const auto files = SampleFiles();
    std::string names;
    for (const auto& [name, data] : files) {
        WriteBytes(dir.Root() / name, data);
        names += " " + name;
    }
    ASSERT_EQ(RunIn(dir.Root(), "lha -ao5q made.lzh" + names), 0);
    const auto members = ReadLevel2Archive(ReadBytes(dir.Root() / "made.lzh"));
    ASSERT_EQ(members.size(), files.size());
    int decoded = 0;
    for (const auto& [name, data] : files) {
        const auto it = members.find(name);
        ASSERT_NE(it, members.end()) << name;
        const LzhMember& member = it->second;
        // The output buffer takes its size from this field, so a wrong value must stop the test
        // before decoding.
        ASSERT_EQ(member.originalSize, data.size()) << name;
        if (member.method != "-lh5-")
            continue;  // lha stores what does not shrink
        std::vector<std::uint8_t> out(member.originalSize);
        EXPECT_TRUE(DecodeHuffman(member.packed, out)) << name;
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole files.
        EXPECT_TRUE(out == data) << name;
        ++decoded;
    }
    // Only one of the five samples may be stored. Without this floor the test would pass even if
    // nothing had been decoded.
    EXPECT_GE(decoded, 4);
}

TEST(Lh5Compatibility, LhaExtractsTheEncodersLh5Streams) {
    if (!HaveLha())
        GTEST_SKIP() << "no lha program";
    TempFolder dir;
    ASSERT_FALSE(dir.Root().empty());
    const auto files = SampleFiles();
    std::vector<std::uint8_t> archive;
    for (const auto& [name, data] : files) {
        // Small blocks too, so that lha reads several block headers in one member.
        AppendLevel0Member(archive, name, data, EncodeHuffman(data, {256, name == "mixed.bin" ? 1000u : 32768u}));
    }
    // The zero byte stands where another header's size would be and ends the archive.
    archive.push_back(0);
    WriteBytes(dir.Root() / "ours.lzh", archive);
    std::filesystem::create_directory(dir.Root() / "out");
    ASSERT_EQ(RunIn(dir.Root() / "out", "lha -xqf ../ours.lzh"), 0);
    for (const auto& [name, data] : files) {
        EXPECT_TRUE(ReadBytes(dir.Root() / "out" / name) == data) << name;
    }
}
