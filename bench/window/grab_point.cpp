// Where the pointer takes the top piece of the running puzzle.
#include "grab_point.h"

#include "play/Game.h"
#include "puzzle/Piece.h"

using namespace tolvi;

// Tries ever larger squares around the box centre, so the point found has the smallest possible
// offset d, counted per axis; on false, x and y keep their old values.
bool TopPieceGrabPoint(const Game& game, int& x, int& y) {
    Piece* top = !game.puzzle.groupOrder.empty() ? game.puzzle.groupOrder[0].get() : nullptr;
    if (!top)
        return false;
    const PieceRecord& r = *top->record;
    for (int d = 0; d < r.width + r.height; ++d)
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx) {
                const int px = r.x + r.width / 2 + dx, py = r.y + r.height / 2 + dy;
                if (px >= 0 && py >= 0 && px < game.playFieldWidth && py < game.playFieldHeight &&
                    top->HitTest(px, py)) {
                    x = px;
                    // The bounds and HitTest take play-field coordinates, so the strip's height is
                    // added only to the result.
                    y = py + ToolbarHeight;
                    return true;
                }
            }
    return false;
}
