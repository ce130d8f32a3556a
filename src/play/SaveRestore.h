// Saving the running puzzle to a file the player chooses, and restoring one in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvi {

struct Game;
struct StartupPuzzle;

// The name offered for saving: the picture path with what follows the last dot of its file name
// replaced by "pzq"; a file name without a dot gets ".pzq" added.
std::string ProposedSaveName(const std::string& picturePath);
// The saved-puzzle content of the running puzzle (the selection put back first), with a preview of the
// play field as last drawn; groupsAt is where its group records begin. None without a puzzle.
std::optional<std::vector<std::uint8_t>> RunningPuzzleContent(Game& game, std::size_t& groupsAt);
// Writes a content as the saved-puzzle file at path, which is replaced only by a whole file. True when written.
bool WritePuzzleFile(const std::string& path, const std::vector<std::uint8_t>& content);
// Asks for a file name and writes the puzzle there with a preview of the play field as last drawn. The
// name is offered in the folder the player last saved a puzzle into (game.saveFolder), which then
// becomes the one saved into.
// Cancelling writes nothing; a failed save leaves any file of that name as it was. True when written.
bool SavePuzzle(Game& game);
// Replaces the running puzzle by the one saved at path. Its picture is looked for where it was saved
// from, then by its file name beside the saved puzzle, then, when talking to the player is allowed, the
// player is asked to find it. A file that cannot be read whole and consistent, or whose picture is not
// found, changes nothing and, when talking is allowed, shows "Restore broking". True when restored.
bool RestorePuzzle(Game& game, const std::string& path, bool talkToPlayer = true);

// The extracted picture is gone once its run ends, so a saved puzzle names it by a name no file has,
// the package's own picture name behind a prefix (startup.storedName): StoredPictureName gives the name
// to save for a picture path, PictureFromStoredName the picture to load for a saved name (this run's
// extracted file for the built-in's name, and for the extracted file of an earlier run that is no
// longer there).
std::string StoredPictureName(const StartupPuzzle& startup, const std::string& picturePath);
std::string PictureFromStoredName(const StartupPuzzle& startup, const std::string& storedName);

}  // namespace tolvi
