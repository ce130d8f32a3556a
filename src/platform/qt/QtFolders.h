// The desktop's standard places for the game's files, as Qt finds them.
#pragma once

#include "platform/Host.h"

namespace tolvi {

// The folders of GameFolders: the user's data folder for the game, the temporary folder, the installed
// data folder (or the executable's own folder when the game runs from its build tree), the executable's
// folder and the documents folder (the home folder when there is none).
GameFolders StandardGameFolders();

}  // namespace tolvi
