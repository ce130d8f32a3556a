// Clean-up of the built-in puzzle's files at the end of the program.
#include "puzzle/StartupPuzzle.h"

#include <cstdio>

namespace tolvi {

void StartupPuzzle::RemoveFiles() {
    if (!filesWritten)
        return;
    const std::string names[] = {std::string(header.PictureName()), std::string(header.BackgroundName()),
                                 EnglishHelpFile, RussianHelpFile};
    for (const std::string& name : names)
        std::remove((directory + name).c_str());  // missing files are fine
    filesWritten = false;
}

}  // namespace tolvi
