// The built-in puzzle's header and the files written for it, removed again when the program ends.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/PuzzleHeader.h"

namespace tolvi {

struct StartupPuzzle {
    StartupPuzzle() = default;
    StartupPuzzle(const StartupPuzzle&) = delete;
    StartupPuzzle& operator=(const StartupPuzzle&) = delete;
    ~StartupPuzzle() { RemoveFiles(); }

    // Deletes the picture, background and help files once written; nothing else of the folder.
    void RemoveFiles();

    bool filesWritten = false;  // the built-in puzzle's temporary files exist
    PuzzleHeader header;  // names the temporary files once they are written
    // The folder they were written to; kept here because the program's globals may be gone at exit.
    std::string directory;
    std::string storedName;  // what a saved puzzle names the built-in picture by
};

}  // namespace tolvi
