// Where the pointer takes the top piece of the running puzzle, kept apart from the toolkit's headers.
#pragma once

namespace tolvi {
struct Game;
}

// A point of the top piece near its box centre that lies inside the play field, in main-window
// coordinates (below the toolbar strip); false without a puzzle.
bool TopPieceGrabPoint(const tolvi::Game& game, int& x, int& y);
