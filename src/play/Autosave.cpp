// Autosave: the content is taken on the game's thread, compressed and written atomically on a helper
// thread that touches nothing but its own bytes and the file.
#include "play/Autosave.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/LittleEndian.h"
#include "platform/Host.h"
#include "play/SaveRestore.h"
#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"
#include "shell/BuiltIns.h"
#include "shell/Globals.h"

namespace tolvi {

namespace {

constexpr const char* AutosaveName = "autosave.pzq";
constexpr std::uint32_t AutosaveIntervalMs = 60000;

// What of the file's content was last written: its picture and groups (the clock and the preview
// change with every frame and are not worth a write by themselves).
std::vector<std::uint8_t> keptPart;
bool checkStarted = false;
std::uint32_t lastCheck = 0;
std::jthread writer;  // joined before the next write and at exit

bool Finished() { return puzzle.groupCount > 0 && puzzle.groupOrder[0]->groupSize == puzzle.cols * puzzle.rows; }

void RemoveFile() {
    WaitForAutosave();
    std::error_code ignored;
    std::filesystem::remove(AutosavePath(), ignored);
    keptPart.clear();
}

// The part of a content that tells whether it needs writing: the picture's path, and the groups.
std::vector<std::uint8_t> KeptPart(const std::vector<std::uint8_t>& content, std::size_t groupsAt) {
    const std::size_t pathEnd = 4 + ReadLe32(content.data()) + 1;
    std::vector<std::uint8_t> part(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(pathEnd));
    part.insert(part.end(), content.begin() + static_cast<std::ptrdiff_t>(groupsAt), content.end());
    return part;
}

}  // namespace

std::string AutosavePath() { return userDirectory + AutosaveName; }

void WaitForAutosave() {
    if (writer.joinable())
        writer.join();
}

void SaveRunningPuzzle() {
    WaitForAutosave();
    if (!puzzle.active || !puzzle.groupOrder)
        return;
    if (Finished()) {
        RemoveFile();
        return;
    }
    std::size_t groupsAt = 0;
    if (const std::optional<std::vector<std::uint8_t>> content = RunningPuzzleContent(groupsAt)) {
        keptPart = KeptPart(*content, groupsAt);
        WritePuzzleFile(AutosavePath(), *content);
    }
}

void AutosaveTick() {
    const std::uint32_t now = TheHost().TickCount();
    if (!checkStarted) {
        checkStarted = true;
        lastCheck = now;
    }
    // Taking the content puts a held selection back: the player's selection waits for the next tick.
    if (now - lastCheck < AutosaveIntervalMs || !puzzle.active || !puzzle.groupOrder || puzzle.selectionCount > 0)
        return;
    lastCheck = now;
    if (Finished()) {
        RemoveFile();
        return;
    }
    std::size_t groupsAt = 0;
    std::optional<std::vector<std::uint8_t>> content = RunningPuzzleContent(groupsAt);
    if (!content)
        return;
    std::vector<std::uint8_t> part = KeptPart(*content, groupsAt);
    if (part == keptPart)
        return;
    keptPart = std::move(part);
    WaitForAutosave();
    writer = std::jthread([path = AutosavePath(), bytes = std::move(*content)] { WritePuzzleFile(path, bytes); });
}

bool ResumeRunningPuzzle() {
    const std::string path = AutosavePath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    SavedPreview preview;
    {
        PuzzleStream stream(path, false);
        if (!ReadSavedPreview(stream, preview))
            return false;
    }
    if (!std::filesystem::is_regular_file(PictureFromStoredName(startupPuzzle, preview.picturePath), error))
        return false;
    return RestorePuzzle(path, false);
}

}  // namespace tolvi
