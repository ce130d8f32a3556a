// A game started on a fake host of its own, for every benchmark that plays one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/ShellWindow.h"

namespace tolvi {

// The desktop, the shell's window and the game on them, in that order so that the game goes first.
struct BenchGame {
    FakeHost host;
    ShellWindow window;
    Game game{host, window};
};

// A game started on a 2560 x 1440 screen.
std::unique_ptr<BenchGame> StartedGame();
// A new game of the built-in puzzle, untimed, on a field of fieldWidth x fieldHeight with the picture at
// pictureWidth x pictureHeight, cut cols x rows from a fixed seed.
void NewBenchGame(Game& game, int fieldWidth, int fieldHeight, int pictureWidth, int pictureHeight, int cols, int rows,
                  std::uint32_t seed);
// Moves the top group's head piece to (left, top) and presses the left button on the first of its pixels
// that hits, as a player taking it would; x and y are where the pointer is.
void GrabTopGroupAt(BenchGame& bench, int left, int top, int& x, int& y);

}  // namespace tolvi
