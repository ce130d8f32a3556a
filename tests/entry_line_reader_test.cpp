// Reading archive entries as zero-terminated lines: order, empty lines, a missing terminator, a
// missing entry, and the release of every entry at the end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/Archive.h"
#include "archive/EntryLineReader.h"

using namespace tolvi;

namespace {

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

struct Fixture {
    Fixture()
        : bytes(archive_test::RawArchive({
              {"pond.scn", 5, 22, Text(std::string("arc0\0move 3\0\0last\0\0\0\0\0\0\0", 22))},
              {"open", 6, 5, Text(std::string("one\0t", 5))},
          })),
          archive(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), 0) {}
    std::vector<std::uint8_t> bytes;
    Archive archive;
};

}  // namespace

TEST(EntryLineReader, ReturnsEachStringThenNone) {
    Fixture f;
    EntryLineReader reader(f.archive);
    std::vector<std::string> lines;
    while (auto line = reader.NextLine("POND.SCN"))
        lines.push_back(std::string(*line));
    EXPECT_EQ(lines, (std::vector<std::string>{"arc0", "move 3", "", "last", "", "", "", ""}));
    EXPECT_EQ(reader.NextLine("pond.scn"), std::nullopt) << "stays at the end";
}

TEST(EntryLineReader, TextWithoutATerminatorIsNotALine) {
    Fixture f;
    EntryLineReader reader(f.archive);
    EXPECT_EQ(reader.NextLine("open"), std::optional<std::string_view>("one"));
    EXPECT_EQ(reader.NextLine("open"), std::nullopt);
    EXPECT_EQ(reader.NextLine("open"), std::nullopt);
}

TEST(EntryLineReader, MissingEntryGivesEmptyLinesAndEntriesReadApart) {
    Fixture f;
    EntryLineReader reader(f.archive);
    EXPECT_EQ(reader.NextLine("none.scn"), std::optional<std::string_view>(""));
    EXPECT_EQ(reader.NextLine("none.scn"), std::optional<std::string_view>(""));
    // Two entries keep their own positions.
    EXPECT_EQ(reader.NextLine("pond.scn"), std::optional<std::string_view>("arc0"));
    EXPECT_EQ(reader.NextLine("open"), std::optional<std::string_view>("one"));
    EXPECT_EQ(reader.NextLine("pond.scn"), std::optional<std::string_view>("move 3"));
}

TEST(EntryLineReader, ReleasesItsEntriesWhenDone) {
    Fixture f;
    ASSERT_NE(f.archive.LoadEntry("pond.scn").data, nullptr);  // a reference of our own
    {
        EntryLineReader reader(f.archive);
        EXPECT_EQ(reader.NextLine("pond.scn"), std::optional<std::string_view>("arc0"));
        EXPECT_EQ(reader.NextLine("open"), std::optional<std::string_view>("one"));
    }
    // A type comes back only from a fresh read: "open" was freed, "pond.scn" is still shared.
    EXPECT_EQ(f.archive.LoadEntry("open").type, 6u);
    EXPECT_EQ(f.archive.LoadEntry("pond.scn").type, 0u);
}
