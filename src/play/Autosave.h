// The running puzzle kept in the player's data folder, so that no way of closing the game loses it and a
// crash costs at most a minute of play; the next start resumes it.
#pragma once

#include <string>

namespace tolvi {

// userDirectory + "autosave.pzq": a saved puzzle in the game's own format.
std::string AutosavePath();
// Keeps the running puzzle now, waiting until it is written (the orderly stop calls it): saved while an
// unfinished puzzle is on the field, removed once the puzzle is finished, left alone without a puzzle.
void SaveRunningPuzzle();
// Called with every frame: once a minute at most, when the groups of an unfinished puzzle lie otherwise
// than in the file, their content is taken at once and written by a helper thread; a finished puzzle's
// file is removed. Nothing is taken while the player holds a selection.
void AutosaveTick();
// Returns once a write begun by AutosaveTick has ended.
void WaitForAutosave();
// Restores the kept puzzle in place of the one on the field. False, quietly and with nothing changed,
// when there is none, when it cannot be read, or when its picture is no longer there.
bool ResumeRunningPuzzle();

}  // namespace tolvi
