// The running puzzle kept in the player's data folder, so that no way of closing the game loses it and a
// crash costs at most a minute of play; the next start resumes it.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace tolvi {

struct Game;

// What the autosave of one game remembers between frames.
struct AutosaveState {
    // What of the file's content was last written: its picture and groups (the clock and the preview
    // change with every frame and are not worth a write by themselves).
    std::vector<std::uint8_t> keptPart;
    bool checkStarted = false;  // lastCheck has been set by a first tick
    std::uint32_t lastCheck = 0;  // tick count of the last check
    std::jthread writer;  // joined before the next write and when the game goes
};

// userDirectory + "autosave.pzq": a saved puzzle in the game's own format.
std::string AutosavePath(const std::string& userDirectory);
// Keeps the running puzzle now, waiting until it is written (the orderly stop calls it): saved while an
// unfinished puzzle is on the field, removed once the puzzle is finished, left alone without a puzzle.
void SaveRunningPuzzle(Game& game);
// Called with every frame: once a minute at most, when the groups of an unfinished puzzle lie otherwise
// than in the file, their content is taken at once and written by a helper thread; a finished puzzle's
// file is removed. Nothing is taken while the player holds a selection.
void AutosaveTick(Game& game);
// Returns once a write begun by AutosaveTick has ended.
void WaitForAutosave(AutosaveState& autosave);
// Restores the kept puzzle in place of the one on the field. False, quietly and with nothing changed,
// when there is none, when it cannot be read, or when its picture is no longer there.
bool ResumeRunningPuzzle(Game& game);

}  // namespace tolvi
