// The Top 10 table: entries of fixed byte layout, the record file beside the program, and the name
// typed last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvi {

constexpr std::size_t RecordEntrySize = 312;
constexpr std::size_t RecordTableSize = 3124;
constexpr int RecordSlots = 10;
constexpr const char* RecordFileName = "Tolvi! Jigsaw.rcrd";

// One result, at the offsets of its byte image (noted on the right). The texts are zero-terminated
// when shorter than their array; read them through the accessors, which never look past the array.
struct RecordEntry {
    std::uint32_t points = 0;  // 0: seconds x 2500 / pieces; fewer is better
    std::uint32_t seconds = 0;  // 4: play time, penalties included
    std::uint32_t pieces = 0;  // 8
    char playerName[260] = {};  // 12: UTF-8 (files of other systems: CP1251)
    char finishedAt[40] = {};  // 272: "dd.mm.yyyy hh:mm:ss) "

    std::string_view PlayerName() const { return FixedText(playerName); }
    std::string_view FinishedAt() const { return FixedText(finishedAt); }

private:
    template <std::size_t N>
    static std::string_view FixedText(const char (&field)[N]) {
        std::size_t length = 0;
        while (length < N && field[length] != '\0')
            ++length;
        return std::string_view(field, length);
    }
};

// count valid entries, best (fewest points) first, then all ten slots whether valid or not.
struct RecordTable {
    std::int32_t count = 0;  // 0 .. 10
    RecordEntry entries[RecordSlots];
};

// The 3124-byte image of the table: count, then the ten slots, little-endian.
void WriteRecordTable(const RecordTable& table, std::span<std::uint8_t, RecordTableSize> bytes);
// Fills the table from up to 3124 bytes; what a shorter image lacks stays zero. A count outside
// 0 .. 10 is clamped into it, so no slot past the tenth is ever used.
void ReadRecordTable(std::span<const std::uint8_t> bytes, RecordTable& table);

// userDirectory + "Tolvi! Jigsaw.rcrd".
std::string RecordFilePath(const std::string& userDirectory);
// Copies the record file an earlier version kept in oldFolder to the record file of userDirectory,
// unless one is there already: the table is taken over once, and the old file is left where it was.
void TakeOverRecordFile(const std::string& userDirectory, const std::string& oldFolder);
// Reads the record file of userDirectory into table; when there is no such file, an empty one is written.
void LoadRecords(RecordTable& table, const std::string& userDirectory);
// Replaces the record file of userDirectory with table; false (the old file untouched) when it cannot
// be written.
bool SaveRecords(const RecordTable& table, const std::string& userDirectory);

}  // namespace tolvi
