// The program's global objects, constructed before the entry point in a fixed order and destroyed in
// the reverse order at exit.
#pragma once

#include "dialogs/FileBrowser.h"
#include "display/Display.h"
#include "puzzle/Puzzle.h"
#include "puzzle/StartupPuzzle.h"

extern Display display;
extern FileBrowser fileBrowser;
extern Puzzle puzzle;
extern StartupPuzzle startupPuzzle;
