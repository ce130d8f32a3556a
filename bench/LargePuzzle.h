// The program on a screen with room for a 4K field, and square puzzles of the built-in picture, for the
// benchmarks of large puzzles.
#pragma once

#include <string>

#include "platform/fake/FakeHost.h"
#include "play/NewPuzzle.h"

namespace tolvi {

// Makes this benchmark host the current one (other benchmarks set hosts of their own), starts the
// program on it the first time, on a 3840 x 2200 screen, and sets the field to width x height.
FakeHost& StartOnField(int width, int height);
// The built-in puzzle's 640 x 480 video beside the program, by its full path.
std::string BuiltInPicture();
// A new puzzle of the built-in picture cut side x side.
NewPuzzleSettings SquarePuzzle(int side);

}  // namespace tolvi
