// The built-in puzzle's header and whether its temporary files were written.
#pragma once

#include <cstdint>

#include "puzzle/PuzzleHeader.h"

struct StartupPuzzle {
    std::uint32_t filesWritten = 0;  // 1 once the built-in puzzle's temporary files exist
    PuzzleHeader header;  // names the temporary files once they are written
};
