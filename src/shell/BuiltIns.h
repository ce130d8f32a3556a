// The built-in puzzle and help files, written into the run's folder at start and removed at the end,
// and the name a saved puzzle gives the built-in picture.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/StartupPuzzle.h"

namespace tolvi {

// Writes the built-in puzzle's picture and background files into folder (the run's) and fills `startup`
// with its header naming them. On failure a message names the file (except for a damaged package) and
// nothing is left behind; false.
bool ExtractBuiltIns(const std::string& folder, StartupPuzzle& startup);
// Whether a file of this name is one that ExtractBuiltIns writes.
bool IsBuiltInFileName(std::string_view name);

// The extracted picture is gone once its run ends, so a saved puzzle names it by a name no file has,
// the package's own picture name behind a prefix: StoredPictureName gives the name to save for a picture
// path, PictureFromStoredName the picture to load for a saved name (this run's extracted file for the
// built-in's name, and for the extracted file of an earlier run that is no longer there); `startup` is
// the built-in puzzle ExtractBuiltIns wrote.
std::string StoredPictureName(const StartupPuzzle& startup, const std::string& picturePath);
std::string PictureFromStoredName(const StartupPuzzle& startup, const std::string& storedName);

}  // namespace tolvi
