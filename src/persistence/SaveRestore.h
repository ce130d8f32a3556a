// Saving the running puzzle to a file the player chooses, and restoring one in its place.
#pragma once

#include <string>

// The name offered for saving: the picture path with what follows the last dot of its file name
// replaced by "pzq"; a file name without a dot gets ".pzq" added.
std::string ProposedSaveName(const std::string& picturePath);
// Asks for a file name and writes the puzzle there with a preview of the play field as last drawn.
// Cancelling writes nothing; a failed save leaves any file of that name as it was. True when written.
bool SavePuzzle();
// Replaces the running puzzle by the one saved at path. Its picture is looked for where it was saved
// from, then by its file name beside the saved puzzle, then the player is asked to find it. A file that
// cannot be read whole and consistent, or whose picture is not found, shows "Restore broking" and
// changes nothing. True when restored.
bool RestorePuzzle(const std::string& path);
