// What the Qt tests read of the game's puzzle, from a file that includes no Qt header (the game's
// Display and X11's share a name).
#pragma once

#include <string>

struct PuzzleProbe {
    int groupCount = 0;
    int cols = 0;
    int rows = 0;
    bool rotationAllowed = false;
    int joinTolerance = 0;  // pixels
    bool soundOn = false;
    const void* groups = nullptr;  // the group order array, to tell one puzzle from the next
    std::string picturePath;
};

namespace tolvi {
struct Game;
}

PuzzleProbe ProbePuzzle(const tolvi::Game& game);
