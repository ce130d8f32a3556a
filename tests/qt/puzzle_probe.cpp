// Reading the puzzle's state for the Qt tests.
#include "puzzle_probe.h"

#include "pictures/PictureSource.h"
#include "platform/fake/SharedGame.h"

using namespace tolvi;

PuzzleProbe ProbePuzzle() {
    PuzzleProbe probe;
    probe.groupCount = puzzle.groupCount;
    probe.cols = puzzle.cols;
    probe.rows = puzzle.rows;
    probe.rotationAllowed = puzzle.rotationAllowed != 0;
    probe.joinTolerance = puzzle.joinTolerance;
    probe.soundOn = puzzle.soundOn != 0;
    probe.groups = puzzle.groupOrder.data();
    probe.picturePath = puzzle.pictureSource ? puzzle.pictureSource->fileName : "";
    return probe;
}
