// The record file: the byte layout of the table, loading with its clamps and short files, and saving
// that never loses the old file.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first whatever the byte order of the machine: 0x80000000 goes in as 0, 0, 0, 0x80. The
// caller makes sure that `at` + 4 bytes exist, as the index is not checked.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// A table image whose every byte tells where it is, with a given count.
Bytes PatternImage(std::uint32_t count, std::size_t size = RecordTableSize) {
    Bytes image(size);
    // The i / 256 term keeps the pattern from repeating every 256 bytes, since 7 * 256 is 0 in a
    // byte: byte 256 holds 1 where byte 0 got 0. Data shifted by a whole 256 bytes is therefore
    // noticed.
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<unsigned char>(i * 7 + i / 256);
    // The count goes in after the pattern, which would otherwise overwrite it; `size` must be at
    // least 4.
    PutU32(image, 0, count);
    return image;
}

// The table as its file bytes. Comparing two images also compares the slots past the count, which
// a check of the entries in use would miss.
Bytes Image(const RecordTable& table) {
    Bytes image(RecordTableSize);
    WriteRecordTable(table, std::span<std::uint8_t, RecordTableSize>(image.data(), RecordTableSize));
    return image;
}

// Google Test builds a new fixture for each test, so each starts with its own folder and a zeroed
// table.
class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.userDirectory = folder.Path();
        game.recordTable = RecordTable{};
    }

    Game game;
    TempFolder folder;
    // Initialised from `folder`, so it has to stay declared after it.
    std::string path = folder.File("Tolvi! Jigsaw.rcrd");
};

TEST(RecordTableLayout, FieldsSitAtTheirOffsetsLittleEndian) {
    RecordTable table;
    table.count = 2;
    RecordEntry& second = table.entries[1];
    second.points = 0x11223344;
    second.seconds = 0x55667788;
    second.pieces = 49;
    std::strcpy(second.playerName, "Ann");
    std::strcpy(second.finishedAt, "18.12.2026 12: 0: 0) ");
    const Bytes image = Image(table);
    ASSERT_EQ(image.size(), 3124u);
    EXPECT_EQ(image[0], 2);
    // The count takes 4 bytes and the first slot 312, so the second slot starts at byte 316.
    const std::size_t at = 4 + 312;
    EXPECT_EQ((Bytes(image.begin() + at, image.begin() + at + 12)),
              (Bytes{0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 49, 0, 0, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[at + 12])), "Ann");
    // 272 is the 12 bytes of the three numbers plus the 260 of the name; the finish time fills the
    // remaining 40, up to byte 311.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[at + 272])), "18.12.2026 12: 0: 0) ");
    EXPECT_EQ(image[at + 311], 0);
    EXPECT_EQ(image[at + 312], 0);  // the third slot starts zeroed
}

TEST(RecordTableLayout, EveryByteRoundTrips) {
    // With a count of 7 the last three slots are out of use, yet their bytes have to survive
    // reading and writing too.
    const Bytes image = PatternImage(7);
    RecordTable table;
    ReadRecordTable(image, table);
    EXPECT_EQ(table.count, 7);
    EXPECT_EQ(Image(table), image);
}

TEST(RecordTableLayout, TextsFillingTheirFieldsAreReadWithinThem) {
    // No text in this image has a terminating zero. The readers must stop at the field's size, 260
    // or 40; the last slot's finish time ends exactly where the image ends.
    Bytes image(RecordTableSize, 'x');
    PutU32(image, 0, 1);
    RecordTable table;
    ReadRecordTable(image, table);
    EXPECT_EQ(table.entries[0].PlayerName(), std::string(260, 'x'));
    EXPECT_EQ(table.entries[9].FinishedAt(), std::string(40, 'x'));
}

TEST(RecordTableLayout, CountsOutsideTheTableAreClamped) {
    // The stored count is taken as a signed number: 0xFFFFFFFF is -1 and 0x80000000 the lowest
    // value, so both become 0, while 11 and 0x7FFFFFFF become 10.
    const struct {
        std::uint32_t stored;
        std::int32_t count;
    } cases[] = {{0, 0}, {1, 1}, {10, 10}, {11, 10}, {0x7FFFFFFF, 10}, {0xFFFFFFFF, 0}, {0x80000000, 0}};
    for (const auto& c : cases) {
        RecordTable table;
        ReadRecordTable(PatternImage(c.stored), table);
        EXPECT_EQ(table.count, c.count) << c.stored;
    }
}

TEST(RecordTableLayout, AShortImageLeavesTheRestZero) {
    // These 336 bytes hold the count, the whole first slot, and of the second its three numbers
    // and 8 bytes of the name.
    const Bytes image = PatternImage(3, 4 + 312 + 20);
    RecordTable table;
    // A leftover value in a slot the image does not reach: reading has to zero it, not merge the
    // image into the old table.
    table.entries[5].points = 99;
    ReadRecordTable(image, table);
    EXPECT_EQ(table.count, 3);
    Bytes expected(RecordTableSize, 0);
    std::copy(image.begin(), image.end(), expected.begin());
    EXPECT_EQ(Image(table), expected);
}

TEST_F(RecordFileTest, AMissingFileIsCreatedEmpty) {
    // A stale count, to show that loading resets the table even when there is no file to read.
    game.recordTable.count = 4;
    LoadRecords(game.recordTable, game.userDirectory);
    EXPECT_EQ(game.recordTable.count, 0);
    EXPECT_EQ(ReadBytes(path), Bytes(3124, 0));
}

TEST_F(RecordFileTest, LoadsTheFileAndReadsNothingPastTheTenthSlot) {
    Bytes file = PatternImage(12, RecordTableSize + 400);
    WriteBytes(path, file);
    LoadRecords(game.recordTable, game.userDirectory);
    EXPECT_EQ(game.recordTable.count, 10);
    // The expected image is the file cut to the table's size, with the count clamped from 12 to
    // 10, because writing stores the clamped value.
    file.resize(RecordTableSize);
    PutU32(file, 0, 10);
    EXPECT_EQ(Image(game.recordTable), file);
}

TEST_F(RecordFileTest, AShortFileLoadsWhatItHas) {
    // Half of the count field: the absent high bytes read as zero, which gives 2, and both entries
    // in use are then all zero.
    WriteBytes(path, {2, 0});
    LoadRecords(game.recordTable, game.userDirectory);
    EXPECT_EQ(game.recordTable.count, 2);
    EXPECT_EQ(game.recordTable.entries[0].points, 0u);
    EXPECT_EQ(ReadBytes(path), (Bytes{2, 0}));  // loading never rewrites an existing file
}

TEST_F(RecordFileTest, SaveWritesTheWholeTable) {
    ReadRecordTable(PatternImage(5), game.recordTable);
    EXPECT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
    EXPECT_EQ(ReadBytes(path), PatternImage(5));
    // The table's file is alone in the folder, so saving leaves no helper file behind. The failed
    // save below is held to the same.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tolvi! Jigsaw.rcrd"});
}

TEST_F(RecordFileTest, AFailedSaveKeepsTheOldFileAndTheTable) {
    const Bytes old = PatternImage(3);
    // Written before the limit is set, because its 3124 bytes are over the 1000 allowed later.
    WriteBytes(path, old);
    LoadRecords(game.recordTable, game.userDirectory);
    game.recordTable.count = 0;
    ASSERT_TRUE(LimitFileSize(1000));
    EXPECT_FALSE(SaveRecords(game.recordTable, game.userDirectory));
    EXPECT_EQ(ReadBytes(path), old);
    // The table in memory keeps its new count of 0 although the file still says 3; a failed save
    // does not reload it.
    EXPECT_EQ(game.recordTable.count, 0);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tolvi! Jigsaw.rcrd"});
}

TEST_F(RecordFileTest, AFolderThatCannotBeWrittenLeavesNoFile) {
    // The folder does not exist, so loading cannot create its empty file; it still has to end with
    // an empty table.
    game.userDirectory = folder.Path() + "missing/";
    LoadRecords(game.recordTable, game.userDirectory);
    EXPECT_EQ(game.recordTable.count, 0);
    EXPECT_FALSE(SaveRecords(game.recordTable, game.userDirectory));
    EXPECT_TRUE(folder.Names().empty());
}

// Two tables in two folders, apart from the program's own: each is saved to and loaded from the folder
// it is given, and neither touches the other or the program's table.
TEST_F(RecordFileTest, EachTableKeepsToTheFolderItIsGiven) {
    TempFolder first;
    TempFolder second;
    RecordTable a, b;
    ReadRecordTable(PatternImage(3), a);
    ReadRecordTable(PatternImage(7), b);
    ASSERT_TRUE(SaveRecords(a, first.Path()));
    ASSERT_TRUE(SaveRecords(b, second.Path()));
    RecordTable loadedA, loadedB;
    LoadRecords(loadedA, first.Path());
    LoadRecords(loadedB, second.Path());
    EXPECT_EQ(Image(loadedA), PatternImage(3));
    EXPECT_EQ(Image(loadedB), PatternImage(7));
    EXPECT_EQ(RecordFilePath(second.Path()), second.File("Tolvi! Jigsaw.rcrd"));
    EXPECT_TRUE(folder.Names().empty());  // the program's folder got no file
    EXPECT_EQ(game.recordTable.count, 0);
}

// A table an earlier version kept beside its executable moves into the data folder once: never over a
// table already there, never from a file too long to be a table, and the old file stays where it was.
TEST_F(RecordFileTest, ATableLeftBesideTheExecutableIsTakenOverOnce) {
    struct Case {
        const char* name;
        bool oldThere;
        std::size_t oldSize;
        bool newThere;
        std::uint32_t expectedCount;
    };
    const Case cases[] = {
        {"old only", true, RecordTableSize, false, 4},
        {"short old table", true, 100, false, 4},
        {"both: the data folder's wins", true, RecordTableSize, true, 2},
        {"too long for a table", true, RecordTableSize + 1, false, 0},
        {"neither", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each case, so that no file of the case before decides this one.
        TempFolder old;
        TempFolder data;
        game.userDirectory = data.Path();
        if (c.oldThere)
            WriteBytes(old.File("Tolvi! Jigsaw.rcrd"), PatternImage(4, c.oldSize));
        if (c.newThere)
            WriteBytes(data.File("Tolvi! Jigsaw.rcrd"), PatternImage(2));
        // Must come before loading: LoadRecords creates an empty table where none exists, and that
        // file would then count as the data folder's own and keep the old one out.
        TakeOverRecordFile(game.userDirectory, old.Path());
        LoadRecords(game.recordTable, game.userDirectory);
        EXPECT_EQ(game.recordTable.count, static_cast<std::int32_t>(c.expectedCount));
        EXPECT_EQ(old.Names().size(), c.oldThere ? 1u : 0u);
        // A second start finds the table taken over and leaves it, whatever the old folder holds now.
        game.recordTable.count = 1;
        ASSERT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
        // The old folder's table has a count of 4 and the data folder's began with 2 at most in
        // the other case, so the 1 saved just now shows which file the next load reads.
        TakeOverRecordFile(game.userDirectory, old.Path());
        LoadRecords(game.recordTable, game.userDirectory);
        EXPECT_EQ(game.recordTable.count, 1);
    }
}

}  // namespace
