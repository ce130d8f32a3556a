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
#include "play/Game.h"
#include "play/SaveRestore.h"
#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"

namespace tolvi {

namespace {

// The running puzzle reaches its file by two paths: AutosaveTick, called with the frames, hands
// the write to a thread, while SaveRunningPuzzle writes before it returns. Both take the content
// from RunningPuzzleContent and note its KeptPart in the game's AutosaveState, and both remove the
// file instead once the puzzle is finished. WaitForAutosave runs before each write or removal, so
// that no two of them overlap.
constexpr const char* AutosaveName = "autosave.pzq";
constexpr std::uint32_t AutosaveIntervalMs = 60000;

bool Finished(const Puzzle& puzzle) {
    // One group holding all the pieces means finished: 10 columns by 8 rows need a first group of
    // 80. The count is tested first, so that an empty order is not indexed.
    return puzzle.groupCount > 0 && puzzle.groupOrder[0]->groupSize == puzzle.cols * puzzle.rows;
}

void RemoveFile(Game& game) {
    // A write still under way could otherwise put the file back after its removal.
    WaitForAutosave(game.autosave);
    // With an error code, remove does not throw; a finished puzzle comes here at each check,
    // mostly with the file already gone.
    std::error_code ignored;
    std::filesystem::remove(AutosavePath(game.userDirectory), ignored);
    // An empty part differs from that of any content, so the next unfinished puzzle is written
    // even if its groups lie as before.
    game.autosave.keptPart.clear();
}

// The part of a content that tells whether it needs writing: the picture's path, and the groups.
std::vector<std::uint8_t> KeptPart(const std::vector<std::uint8_t>& content, std::size_t groupsAt) {
    // The content starts with a four-byte path length, then the path and one more byte: a length
    // of 20 ends this part at 25.
    const std::size_t pathEnd = 4 + ReadLe32(content.data()) + 1;
    std::vector<std::uint8_t> part(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(pathEnd));
    part.insert(part.end(), content.begin() + static_cast<std::ptrdiff_t>(groupsAt), content.end());
    return part;
}

}  // namespace

std::string AutosavePath(const std::string& userDirectory) { return userDirectory + AutosaveName; }

void WaitForAutosave(AutosaveState& autosave) {
    if (autosave.writer.joinable())
        autosave.writer.join();
}

void SaveRunningPuzzle(Game& game) {
    // Waiting ahead of the returns below means that a write begun by a tick has ended whichever
    // way this goes.
    WaitForAutosave(game.autosave);
    const Puzzle& puzzle = game.puzzle;
    if (!puzzle.active || puzzle.groupOrder.empty())
        return;
    if (Finished(puzzle)) {
        RemoveFile(game);
        return;
    }
    std::size_t groupsAt = 0;
    if (const std::optional<std::vector<std::uint8_t>> content = RunningPuzzleContent(game, groupsAt)) {
        game.autosave.keptPart = KeptPart(*content, groupsAt);
        WritePuzzleFile(AutosavePath(game.userDirectory), *content);
    }
}

void AutosaveTick(Game& game) {
    AutosaveState& autosave = game.autosave;
    const Puzzle& puzzle = game.puzzle;
    // Unsigned subtraction carries the interval across a wrap of the counter: from 4294967000 to
    // 59704 is 60000.
    const std::uint32_t now = game.host->TickCount();
    if (!autosave.checkStarted) {
        autosave.checkStarted = true;
        autosave.lastCheck = now;
    }
    // Taking the content puts a held selection back: the player's selection waits for the next tick.
    if (now - autosave.lastCheck < AutosaveIntervalMs || !puzzle.active || puzzle.groupOrder.empty() ||
        puzzle.selectionCount > 0)
        return;
    // Set only past the tests above, so a check put off by a selection is tried again with the
    // next frame, not a full interval later.
    autosave.lastCheck = now;
    if (Finished(puzzle)) {
        RemoveFile(game);
        return;
    }
    std::size_t groupsAt = 0;
    std::optional<std::vector<std::uint8_t>> content = RunningPuzzleContent(game, groupsAt);
    if (!content)
        return;
    std::vector<std::uint8_t> part = KeptPart(*content, groupsAt);
    if (part == autosave.keptPart)
        return;
    autosave.keptPart = std::move(part);
    // The assignment below starts the new thread before it lets go of the old one, so without this
    // wait both could write the file at once.
    WaitForAutosave(autosave);
    autosave.writer = std::jthread(
        [path = AutosavePath(game.userDirectory), bytes = std::move(*content)] { WritePuzzleFile(path, bytes); });
}

bool ResumeRunningPuzzle(Game& game) {
    const std::string path = AutosavePath(game.userDirectory);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    SavedPreview preview;
    {
        // The inner block closes this stream before RestorePuzzle is given the same path.
        PuzzleStream stream(path, false);
        if (!ReadSavedPreview(stream, preview))
            return false;
    }
    if (!std::filesystem::is_regular_file(PictureFromStoredName(game.startupPuzzle, preview.picturePath), error))
        return false;
    return RestorePuzzle(game, path, false);
}

}  // namespace tolvi
