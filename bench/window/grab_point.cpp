// Where the pointer takes the top piece of the running puzzle.
#include "grab_point.h"

#include "platform/fake/SharedGame.h"
#include "puzzle/Piece.h"

using namespace tolvi;

bool TopPieceGrabPoint(int& x, int& y) {
    Piece* top = !puzzle.groupOrder.empty() ? puzzle.groupOrder[0].get() : nullptr;
    if (!top)
        return false;
    const PieceRecord& r = *top->record;
    for (int d = 0; d < r.width + r.height; ++d)
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx) {
                const int px = r.x + r.width / 2 + dx, py = r.y + r.height / 2 + dy;
                if (px >= 0 && py >= 0 && px < playFieldWidth && py < playFieldHeight && top->HitTest(px, py)) {
                    x = px;
                    y = py + toolbarHeight;
                    return true;
                }
            }
    return false;
}
