// Reading the puzzle's state for the Qt tests.
#include "puzzle_probe.h"

#include "pictures/PictureSource.h"
#include "play/Game.h"

using namespace tolvi;

// Takes a snapshot of the puzzle: later changes in the game do not show in the result. groups is a
// borrowed address for comparing only, and a null picture source gives an empty path.
PuzzleProbe ProbePuzzle(const Game& game) {
    PuzzleProbe probe;
    probe.groupCount = game.puzzle.groupCount;
    probe.cols = game.puzzle.cols;
    probe.rows = game.puzzle.rows;
    probe.rotationAllowed = game.puzzle.rotationAllowed != 0;
    probe.joinTolerance = game.puzzle.joinTolerance;
    probe.soundOn = game.puzzle.soundOn != 0;
    probe.groups = game.puzzle.groupOrder.data();
    probe.picturePath = game.puzzle.pictureSource ? game.puzzle.pictureSource->fileName : "";
    return probe;
}
