// Laying boxes out on the free field around the picture's place: side by side without overlaps where
// they fit, each over a single other where they do not.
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
// edge; Inside is the picture's place itself, used when the strips are full.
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

// Places the boxes in the order given (the caller puts the larger first) on a width x height field
// around `frame`, the picture's place, keeping `gap` pixels between them and clear of every obstacle.
// A box that finds no free room goes over one box placed before it, the first not yet covered that is
// at least as large both ways (or else the first not yet covered), so each such box overlaps one other.
std::vector<LayoutPlace> LayOutOnFreeField(int width, int height, const FieldRect& frame,
                                           const std::vector<FieldRect>& obstacles, const std::vector<LayoutBox>& boxes,
                                           int gap);

}  // namespace tolvi
