// The program's global objects, constructed before the entry point in a fixed order and destroyed in
// the reverse order at exit.
#pragma once

#include "core/FileBrowser.h"
#include "core/RunFolder.h"
#include "display/Display.h"
#include "puzzle/Background.h"
#include "puzzle/Puzzle.h"
#include "puzzle/StartupPuzzle.h"
#include "sound/SoundSystem.h"

namespace tolvi {

extern Display display;
extern SoundSystem soundSystem;
extern FileBrowser fileBrowser;
extern Puzzle puzzle;
extern RunFolder runFolder;  // goes after the startup files it holds
extern StartupPuzzle startupPuzzle;
extern Background dialogBackground;  // the background the background dialog edits

}  // namespace tolvi
