// The global objects in their order of construction (one translation unit keeps the order fixed):
// destroyed in reverse at exit, so the dialog's background goes first, then the startup files, the
// run's folder that held them, the puzzle and the display last.
#include "shell/GlobalObjects.h"

namespace tolvi {

Display display;
SoundSystem soundSystem;
FileBrowser fileBrowser;
Puzzle puzzle;
RunFolder runFolder;
StartupPuzzle startupPuzzle;
Background dialogBackground;

}  // namespace tolvi
