// The record file: its byte image, loading at start and safe saving after every change.
#include "play/RecordTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/FileBytes.h"
#include "core/LittleEndian.h"
#include "core/ReplacingFile.h"
#include "platform/files/RegularFile.h"

namespace tolvi {

namespace {

// Turns the record table into a fixed little-endian image and back, and moves that image to and
// from disk. Saving builds the whole image and hands it to a ReplacingFile; loading reads at most
// one image and lets ReadRecordTable pad and clamp it. TakeOverRecordFile has to run before
// LoadRecords, which creates a missing file and so would end the chance to take over an older one.
void PutEntry(std::uint8_t* at, const RecordEntry& entry) {
    WriteLe32(at, entry.points);
    WriteLe32(at + 4, entry.seconds);
    WriteLe32(at + 8, entry.pieces);
    std::memcpy(at + 12, entry.playerName, sizeof entry.playerName);
    std::memcpy(at + 272, entry.finishedAt, sizeof entry.finishedAt);
}

// Mirrors PutEntry offset for offset: the name ends at 12 + 260 = 272 and the time at 272 + 40 =
// 312, the entry size. Whole arrays are copied, so a completely filled one arrives without a
// closing zero.
void GetEntry(const std::uint8_t* at, RecordEntry& entry) {
    entry.points = ReadLe32(at);
    entry.seconds = ReadLe32(at + 4);
    entry.pieces = ReadLe32(at + 8);
    std::memcpy(entry.playerName, at + 12, sizeof entry.playerName);
    std::memcpy(entry.finishedAt, at + 272, sizeof entry.finishedAt);
}

}  // namespace

void WriteRecordTable(const RecordTable& table, std::span<std::uint8_t, RecordTableSize> bytes) {
    WriteLe32(bytes.data(), static_cast<std::uint32_t>(table.count));
    // The last slot starts at 4 + 9 x 312 = 2812 and ends at 3124, the exact size of the image.
    for (int i = 0; i < RecordSlots; ++i)
        PutEntry(bytes.data() + 4 + static_cast<std::size_t>(i) * RecordEntrySize, table.entries[i]);
}

void ReadRecordTable(std::span<const std::uint8_t> bytes, RecordTable& table) {
    std::uint8_t image[RecordTableSize] = {};
    std::memcpy(image, bytes.data(), std::min(bytes.size(), RecordTableSize));
    const auto count = static_cast<std::int32_t>(ReadLe32(image));
    // The count is read as signed, so a stored 0xFFFFFFFF is -1 and becomes 0, while 11 becomes
    // 10.
    table.count = count < 0 ? 0 : count > RecordSlots ? RecordSlots : count;
    for (int i = 0; i < RecordSlots; ++i)
        GetEntry(image + 4 + static_cast<std::size_t>(i) * RecordEntrySize, table.entries[i]);
}

std::string RecordFilePath(const std::string& userDirectory) { return userDirectory + RecordFileName; }

void TakeOverRecordFile(const std::string& userDirectory, const std::string& oldFolder) {
    const std::string target = RecordFilePath(userDirectory);
    std::error_code error;
    if (oldFolder.empty() || oldFolder == userDirectory || std::filesystem::exists(target, error))
        return;
    const std::optional<std::vector<std::uint8_t>> old =
        ReadWholeFile((oldFolder + RecordFileName).c_str(), RecordTableSize);
    if (!old)
        return;  // none there, or not a table: the new folder starts with an empty one
    ReplacingFile file(target);
    if (file.Write(old->data(), old->size()))
        file.Commit();
}

void LoadRecords(RecordTable& table, const std::string& userDirectory) {
    // Cleared first, so that a file that cannot be opened leaves an empty table rather than
    // earlier results.
    table = RecordTable{};
    std::FILE* file = OpenRegularStream(RecordFilePath(userDirectory).c_str());
    if (!file) {
        // Only a missing file is replaced: one that exists but cannot be read keeps its results.
        if (errno == ENOENT)
            SaveRecords(table, userDirectory);
        return;
    }
    std::uint8_t image[RecordTableSize];
    const std::size_t got = std::fread(image, 1, sizeof image, file);
    std::fclose(file);
    // Only the bytes fread delivered are passed on, since the rest of image was never initialised.
    ReadRecordTable(std::span<const std::uint8_t>(image, got), table);
}

bool SaveRecords(const RecordTable& table, const std::string& userDirectory) {
    std::uint8_t image[RecordTableSize];
    WriteRecordTable(table, image);
    ReplacingFile file(RecordFilePath(userDirectory));
    return file.Write(image, sizeof image) && file.Commit();
}

}  // namespace tolvi
