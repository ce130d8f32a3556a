// What the last frame showed of everything that moves in play, and the damage that brings the field from
// there to the play as it is now: the frame draws only what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Rect.h"

namespace tolvi {

class Piece;
class PictureChanges;
struct Game;

struct ShownGroup {
    const Piece* head = nullptr;
    Rect area;  // its pieces and, for the top group, its shadow
    int size = 0;
    int rotation = 0;
    bool shadow = false;
    friend bool operator==(const ShownGroup&, const ShownGroup&) = default;
};

struct ShownPlay {
    bool active = false;
    ShownGroup top;
    Rect selection;  // the rectangle, empty when none is shown
    std::uint32_t blink = 0;
    std::vector<ShownGroup> selected;
    bool preview = false;
    bool edgesOnly = false;  // which groups are shown at all
    Rect seam;  // the join flash, empty when none is shown
    std::uint32_t seamArming = 0;
    Rect magnifier;  // what the magnifier reads and covers, empty when hidden
    int zoom = 0;
};

// The play as a frame composed now would show it.
ShownPlay CurrentPlay(Game& game);
// Marks in the display's damage every pixel that differs between a frame of `before` and one of `now`.
void MarkChanges(Game& game, const ShownPlay& before, const ShownPlay& now);
// A group below the top changes its place in the stacking order or on the field, which no frame tracks:
// the pixels it covers now must be drawn again.
void MarkGroupArea(Game& game, const Piece* group);
// For a moving picture whose new frame differs from the last in `changes`: marks the pieces cut from
// changed squares, and the preview.
void MarkPictureChanges(Game& game, const PictureChanges& changes);

}  // namespace tolvi
