// The record of one piece: where it lies, where it belongs, its mask and its four sides.
#pragma once

#include <cstdint>
#include <memory>

#include "puzzle/MaskTiles.h"

namespace tolvi {

// One side of a piece. Coordinates are picture units: the whole picture is 0..1 x 0..1.
struct SideRecord {
    std::int32_t neighbour = 0;  // index of the piece across this side; the piece's own index on a border
    std::int32_t kind = 0;  // 0 straight border, +1 the knob sticks out, -1 the neighbour's knob sticks in
    float head[4] = {};  // the knob's round head: left, top, right, bottom
    // The knob's neck: (base x, top, 0, bottom) on a right or left side, (left, base y, right, 0) on a
    // bottom or top side; base is the neck's end inside the piece the knob belongs to.
    float neck[4] = {};
};

struct Corner {
    float x = 0;
    float y = 0;
};

// Sides in the order top, right, bottom, left; corners top-left, top-right, bottom-right, bottom-left.
enum Side { SideTop = 0, SideRight = 1, SideBottom = 2, SideLeft = 3 };

struct PieceRecord {
    std::int32_t x = 0;  // left of the piece's bounding box on the play field (current orientation)
    std::int32_t y = 0;
    std::int32_t homeX = 0;  // left of the bounding box in the picture at rotation 0, picture pixels
    std::int32_t homeY = 0;
    std::int32_t width = 0;  // bounding box in the current orientation; swaps at each quarter turn
    std::int32_t height = 0;
    // width0 x height0 bytes at rotation 0, rows top to bottom: 0 outside, 160 outline, 255 inside.
    // Null until the masks are made. Set through SetPieceMask, which makes the tiles beside it.
    std::unique_ptr<std::uint8_t[]> mask;
    MaskTiles tiles;  // the mask in squares, for drawing
    std::int32_t rotation = 0;  // quarter turns clockwise, 0..3
    std::int32_t index = 0;  // row x cols + col
    SideRecord sides[4];
    Corner corners[4];
};

}  // namespace tolvi
