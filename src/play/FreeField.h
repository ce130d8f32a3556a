// Laying boxes out on the free field around the picture's place: side by side without overlaps where
// they fit, stacked evenly over one another on the free field where they do not.
#pragma once

#include <vector>

namespace tolvi {

// A rectangle of the play field, left and top inclusive, right and bottom exclusive.
struct FieldRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const FieldRect& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// The strips of free field around the picture's place, each filled in rows that start at the field's
// edge; Inside is the picture's place itself, which takes boxes only where the caller lets it.
enum class Band { Top, Bottom, Left, Right, Inside, Any };

struct LayoutBox {
    int width = 0;
    int height = 0;
    Band band = Band::Any;  // the strip tried first; the others follow when it is full
};

struct LayoutPlace {
    int x = 0;
    int y = 0;
    bool placed = false;  // false when there was no room anywhere, not even over another box
};

// Where the boxes go that find no free room.
enum class Overflow {
    Stack,  // over the boxes laid, as few on each as may be, still on the free field
    FrameWhenFull,  // one over each box laid at most, then into the picture's place
};

// Places the boxes in the order given (the caller puts the larger first) on a width x height field
// around `frame`, the picture's place, keeping `gap` pixels between them and clear of every obstacle.
// A box deeper than every strip it could lie in, though no more than twice as deep, lies against the
// field's edge and reaches over the frame by what it lacks. A box that finds no free room goes over a
// box laid before it: one with the fewest over it already, of the box's own strip and large enough to
// hide it where there is such a one, and kept in that box's strip; so the boxes stack evenly, and each
// overlaps a single other for as long as there are boxes not yet covered.
std::vector<LayoutPlace> LayOutOnFreeField(int width, int height, const FieldRect& frame,
                                           const std::vector<FieldRect>& obstacles, const std::vector<LayoutBox>& boxes,
                                           int gap, Overflow overflow = Overflow::Stack);

}  // namespace tolvi
