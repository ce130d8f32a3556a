// The play field's messages while a puzzle runs and on the finish screen, and turning and fitting the top
// group under the mouse.
#pragma once

#include <cstdint>

#include "platform/Messages.h"

namespace tolvi {

struct Game;

// A play-field message to the view the puzzle shows: the play once a puzzle runs, nothing before.
LParam ViewMessage(Game& game, std::uint32_t message, WParam wParam, LParam lParam);
// The handler while a puzzle runs: input and the frame of every tick.
LParam PlayHandler(Game& game, std::uint32_t message, WParam wParam, LParam lParam);
// The finish screen, which the PlayHandler hands every message to once the puzzle is finished.
LParam FinishHandler(Game& game, std::uint32_t message, WParam wParam, LParam lParam);
// Puts a held selection back (ReleaseSelection), ends selection mode and shows the play.
void ResetPlayState(Game& game);

// A quarter turn of the top group about the mouse, clockwise or back, then the join check.
void TurnTopGroupAtMouse(Game& game, bool clockwise = true);
// Turns a top group that no longer fits the field once more, then moves it back inside.
void FitTopGroup(Game& game);

}  // namespace tolvi
