// The built-in puzzle and help files, written into the run's folder at start and removed at the end.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/StartupPuzzle.h"

namespace tolvi {

class Host;

// Writes the built-in puzzle's picture and background files into folder (the run's) and fills `startup`
// with its header naming them. On failure a message names the file (except for a damaged package) and
// nothing is left behind; false.
bool ExtractBuiltIns(Host& host, const std::string& folder, StartupPuzzle& startup);
// Whether a file of this name is one that ExtractBuiltIns writes.
bool IsBuiltInFileName(std::string_view name);

}  // namespace tolvi
