// The built-in puzzle and help files, written beside the program at start and removed at the end.
#pragma once

#include "puzzle/StartupPuzzle.h"

// Writes the built-in puzzle's picture and background files into programDirectory and fills `startup`
// with its header naming them. On failure a message names the file (except for a damaged package) and
// nothing is left behind; false.
bool ExtractBuiltIns(StartupPuzzle& startup);
