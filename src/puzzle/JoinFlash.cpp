// The join flash: arming marks both groups' outlines on a field-sized map, the next frame paints the
// pixels where both lie.
#include "puzzle/JoinFlash.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "puzzle/Piece.h"

namespace tolvi {

// Flashes the seam of a join by way of a byte map as large as the field. ArmJoinFlash marks both
// outlines within the overlap of the two boxes, AdvanceJoinFlash puts the armed seam on screen for
// one tick, and PaintJoinFlash whitens the pixels marked by both groups. Painting changes no
// state, so a frame may be painted repeatedly between ticks.
void JoinFlash::ArmJoinFlash(int fieldWidth, int fieldHeight, const Piece* a, const Piece* b) {
    onScreen = false;
    ++armings;
    if (fieldWidth != mapWidth || fieldHeight != mapHeight) {
        map.reset();
        // The size is cleared with the map, so after a failed allocation the next arming for a
        // real field tries again.
        mapWidth = mapHeight = 0;
        if (fieldWidth > 0 && fieldHeight > 0)
            map.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(fieldWidth) * fieldHeight]);
        if (!map) {
            state = Idle;
            return;
        }
        mapWidth = fieldWidth;
        mapHeight = fieldHeight;
    }
    state = Shown;
    left = std::max(a->boxX, b->boxX);
    top = std::max(a->boxY, b->boxY);
    right = std::min(a->boxX + a->boxWidth - 1, b->boxX + b->boxWidth - 1);
    bottom = std::min(a->boxY + a->boxHeight - 1, b->boxY + b->boxHeight - 1);
    if (left >= mapWidth || top >= mapHeight || right < 0 || bottom < 0 || left > right || top > bottom)
        return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, mapWidth - 1);
    bottom = std::min(bottom, mapHeight - 1);
    // Only the overlap is cleared; the rest of the map may hold marks of earlier joins and must
    // not be read.
    for (int y = top; y <= bottom; ++y)
        std::memset(map.get() + static_cast<std::size_t>(y) * mapWidth + left, 0,
                    static_cast<std::size_t>(right - left + 1));
    a->MarkOutline(map.get(), left, top, right, bottom, mapWidth, 1);
    b->MarkOutline(map.get(), left, top, right, bottom, mapWidth, 2);
    state = Armed;
}

void JoinFlash::AdvanceJoinFlash(int fieldWidth, int fieldHeight) {
    onScreen = false;
    if (fieldWidth != mapWidth || fieldHeight != mapHeight || !map)
        state = Idle;
    if (state != Armed)
        return;
    state = Shown;
    onScreen = true;
}

// Turns the inclusive edges into a half-open rectangle: columns 25 to 29 become x0 = 25, x1 = 30.
Rect JoinFlash::SeamArea() const { return onScreen ? Rect{left, top, right + 1, bottom + 1} : Rect{}; }

void JoinFlash::PaintJoinFlash(Image* backBuffer, const Rect& clip) const {
    if (!onScreen || !backBuffer || !backBuffer->bits || backBuffer->width != mapWidth ||
        backBuffer->height != mapHeight)
        return;
    const Rect seam = Intersection(SeamArea(), clip);
    for (int y = seam.y0; y < seam.y1; ++y) {
        const std::uint8_t* marks = map.get() + static_cast<std::size_t>(y) * mapWidth;
        std::uint16_t* row = backBuffer->Row16(y);
        for (int x = seam.x0; x < seam.x1; ++x)
            if (marks[x] == 3)
                row[x] = 0xFFFF;
    }
}

}  // namespace tolvi
