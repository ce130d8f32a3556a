// A game on a screen with room for a 4K field, and square puzzles of the built-in picture, for the
// benchmarks of large puzzles.
#pragma once

#include <memory>
#include <string>

#include "StartedGame.h"
#include "play/NewPuzzle.h"

namespace tolvi {

// A game started on a 3840 x 2200 screen with its field set to width x height.
std::unique_ptr<BenchGame> StartOnField(int width, int height);
// The built-in puzzle's 640 x 480 video beside the program, by its full path.
std::string BuiltInPicture(const Game& game);
// A new puzzle of the built-in picture cut side x side.
NewPuzzleSettings SquarePuzzle(const Game& game, int side);

}  // namespace tolvi
