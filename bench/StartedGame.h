// The program started once per run on the fake host, for every benchmark that plays it.
#pragma once

#include <cstdint>

#include "platform/fake/FakeHost.h"

namespace tolvi {

// Makes the shared fake host the current one (other benchmarks set hosts of their own) and starts the
// program on it the first time, on a 2560 x 1440 screen.
FakeHost& StartedGame();
// A new game of the built-in puzzle, untimed, on a field of fieldWidth x fieldHeight with the picture at
// pictureWidth x pictureHeight, cut cols x rows from a fixed seed.
void NewBenchGame(int fieldWidth, int fieldHeight, int pictureWidth, int pictureHeight, int cols, int rows,
                  std::uint32_t seed);
// Moves the top group's head piece to (left, top) and presses the left button on the first of its pixels
// that hits, as a player taking it would; x and y are where the pointer is.
void GrabTopGroupAt(FakeHost& host, int left, int top, int& x, int& y);

}  // namespace tolvi
