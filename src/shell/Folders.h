// The game's folders for this run, from the host: where it reads its data, keeps the player's files
// and writes the files of the run.
#pragma once

namespace tolvi {

struct Game;

// Sets the game's dataDirectory and userDirectory from the host's folders and makes the user's folder when it is
// missing, makes this run's private folder as programDirectory, clears away what runs that are over left
// behind, and takes over a record file an earlier version kept beside the executable. False, after a
// message naming the folder followed by " not writeble", when a folder to write cannot be made.
bool SetUpFolders(Game& game);

}  // namespace tolvi
