// Piece outlines: randomly moved grid nodes and a randomly sized knob on every inner side.
#include "puzzle/ShapeCutter.h"

#include "core/Random.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// Every named quantity is kept as a 32-bit float; the formula producing it runs in double.
float F32(double value) { return static_cast<float>(value); }

constexpr float KnobNear = 0.2f;  // how far a head's near edge may lie beyond the cut line, in jitter units

struct KnobUnits {
    float unitX, unitY, jitterX, jitterY;
};

// One unit is a twelfth of a cell scaled by the knob percentage: 10 columns at 100 percent give a
// unitX of about 0.00833 of the picture's width. The jitter is a unit divided by 32767, so a draw
// of 32767 adds one whole unit.
KnobUnits Units(float cellWidth, float cellHeight, int knobVariation) {
    KnobUnits u;
    u.unitX = F32(cellWidth / 12.0 * knobVariation / 100.0);
    u.unitY = F32(cellHeight / 12.0 * knobVariation / 100.0);
    u.jitterX = F32(u.unitX / 32767.0);
    u.jitterY = F32(u.unitY / 32767.0);
    return u;
}

// A straight border side.
void Border(SideRecord& side, int index) {
    side.neighbour = index;
    side.kind = 0;
}

// The side facing a side already cut: the same knob boxes, the opposite kind.
void Across(SideRecord& side, int neighbour, const SideRecord& facing) {
    side.neighbour = neighbour;
    side.kind = -facing.kind;
    for (int k = 0; k < 4; ++k) {
        side.head[k] = facing.head[k];
        side.neck[k] = facing.neck[k];
    }
}

}  // namespace

// Gives the x of the node at the right edge of column col, not the left: baseX already includes
// one cell width. Uses one draw.
float ShapeCutter::FreeNodeX(Random& random, int col) const {
    const float gridX = F32(col * static_cast<double>(cellWidth));
    const float start = F32(static_cast<double>(gridX) + baseX);
    return F32(start - random.Next() * static_cast<double>(stepX));
}

// The same for the bottom edge of the given row, also with one draw.
float ShapeCutter::FreeNodeY(Random& random, int row) const {
    const float gridY = F32(row * static_cast<double>(cellHeight));
    const float start = F32(static_cast<double>(gridY) + baseY);
    return F32(start - random.Next() * static_cast<double>(stepY));
}

// Needs corners 1 and 2 set, since the knob is centred on the midpoint of the moved side rather
// than on the grid line. Takes seven draws, each in its own statement so that their order is
// fixed.
void ShapeCutter::RightKnob(Random& random, PieceRecord& r) const {
    SideRecord& side = r.sides[SideRight];
    side.neighbour = r.index + 1;
    // The draw's lowest bit picks the kind: even gives -1, odd gives +1.
    side.kind = (random.Next() & 1) * 2 - 1;
    const Corner& tr = r.corners[1];
    const Corner& br = r.corners[2];
    const float mx = F32((static_cast<double>(tr.x) + br.x) / 2.0);
    const float my = F32((static_cast<double>(tr.y) + br.y) / 2.0);
    const KnobUnits u = Units(cellWidth, cellHeight, knobVariation);
    const double jx = u.jitterX;
    const double jy = u.jitterY;
    const double far = F32(u.unitX * 3.0);
    const double near = F32(static_cast<double>(KnobNear) * u.jitterX);
    const double across = F32(u.unitY * 1.5);
    side.neck[2] = 0;
    // With -1 the head lies left of the cut line, inside this piece; with +1 it lies right of it,
    // inside the neighbour. The head's far edge is 3 to 4 units from the line for draws of 0 to
    // 32767, its near edge at most 0.2 units. neck[0] lies one unit across the line on the other
    // side. Both branches draw the far edge first.
    if (side.kind == -1) {
        side.neck[0] = F32(static_cast<double>(mx) + u.unitX);
        side.head[0] = F32(mx - (random.Next() * jx + far));
        side.head[2] = F32(mx - random.Next() * near);
    } else {
        side.neck[0] = F32(static_cast<double>(mx) - u.unitX);
        side.head[2] = F32(random.Next() * jx + far + mx);
        side.head[0] = F32(random.Next() * near + mx);
    }
    side.head[1] = F32(my - (random.Next() * jy + across));
    side.head[3] = F32(random.Next() * jy + across + my);
    side.neck[1] = F32(my - (random.Next() * jy + u.unitY));
    side.neck[3] = F32(random.Next() * jy + u.unitY + my);
}

// The right knob turned by a quarter: needs corners 2 and 3, and here neck[3] is the entry left at
// 0. It also takes seven draws, but the sideways extents come before the far and near edges, so
// the two methods cannot share one draw sequence.
void ShapeCutter::BottomKnob(Random& random, PieceRecord& r) const {
    SideRecord& side = r.sides[SideBottom];
    side.neighbour = r.index + cols;
    side.kind = (random.Next() & 1) * 2 - 1;
    const Corner& br = r.corners[2];
    const Corner& bl = r.corners[3];
    const float mx = F32((static_cast<double>(bl.x) + br.x) / 2.0);
    const float my = F32((static_cast<double>(bl.y) + br.y) / 2.0);
    const KnobUnits u = Units(cellWidth, cellHeight, knobVariation);
    const double jx = u.jitterX;
    const double jy = u.jitterY;
    const double across = F32(u.unitX * 1.5);
    const double far = F32(u.unitY * 3.0);
    const double near = F32(static_cast<double>(KnobNear) * u.jitterY);
    side.head[0] = F32(mx - (random.Next() * jx + across));
    side.head[2] = F32(random.Next() * jx + across + mx);
    side.neck[0] = F32(mx - (random.Next() * jx + u.unitX));
    side.neck[2] = F32(random.Next() * jx + u.unitX + mx);
    side.neck[3] = 0;
    // With -1 the head lies above the cut line, inside this piece; with +1 below it, inside the
    // piece underneath.
    if (side.kind == -1) {
        side.head[1] = F32(my - (random.Next() * jy + far));
        side.head[3] = F32(my - random.Next() * near);
        side.neck[1] = F32(static_cast<double>(my) + u.unitY);
    } else {
        side.head[3] = F32(random.Next() * jy + far + my);
        side.head[1] = F32(random.Next() * near + my);
        side.neck[1] = F32(static_cast<double>(my) - u.unitY);
    }
}

std::vector<std::unique_ptr<Piece>> ShapeCutter::CutShapes(Random& random, int nodeVariationPercent,
                                                           int knobVariationPercent, int gridCols, int gridRows) {
    // Masks made for an earlier cut do not fit the new outlines.
    masksReady = false;
    nodeVariation = nodeVariationPercent;
    knobVariation = knobVariationPercent;

    cols = gridCols;
    rows = gridRows;
    count = cols * rows;
    // The node and knob helpers read these members, so all of them must be set before the first
    // draw.
    cellWidth = F32(1.0 / cols);
    cellHeight = F32(1.0 / rows);
    const float spreadX = F32(cellWidth / 6.0 * nodeVariation / 100.0);
    const float spreadY = F32(cellHeight / 6.0 * nodeVariation / 100.0);
    // The base lies half a spread beyond the cell because draws are only subtracted. With 10
    // columns at 100 percent the spread is about 0.0167, so column 0's node runs from 0.1083 at
    // draw 0 to 0.0917 at draw 32767.
    baseX = F32(spreadX / 2.0 + cellWidth);
    baseY = F32(spreadY / 2.0 + cellHeight);
    stepX = F32(spreadX / 32767.0);
    stepY = F32(spreadY / 32767.0);

    std::vector<std::unique_ptr<Piece>> pieces(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        pieces[i] = std::make_unique<Piece>();
        pieces[i]->groupSize = 1;
        pieces[i]->record = std::make_unique<PieceRecord>();
        pieces[i]->record->index = i;
    }

    {
        // Corners run clockwise from the top left. Piece 0 has nothing to copy from, so it draws
        // all its free corners, and it always cuts a right and a bottom knob, which is why the
        // grid needs two columns and two rows.
        PieceRecord& r = *pieces[0]->record;
        r.corners[0] = {0, 0};
        r.corners[1].x = FreeNodeX(random, 0);
        r.corners[1].y = 0;
        r.corners[2].x = FreeNodeX(random, 0);
        r.corners[2].y = FreeNodeY(random, 0);
        r.corners[3].x = 0;
        r.corners[3].y = FreeNodeY(random, 0);
        Border(r.sides[SideTop], 0);
        RightKnob(random, r);
        BottomKnob(random, r);
        Border(r.sides[SideLeft], 0);
    }

    // Index order matters: the pieces to the left and above are finished first, so an inner side
    // is drawn once and then copied. In a 4 x 3 grid, piece 6 is column 2 of row 1 and copies from
    // pieces 5 and 2.
    for (int i = 1; i < count; ++i) {
        const int col = i % cols;
        const int row = i / cols;
        const float fx = F32(col * static_cast<double>(cellWidth));
        const float fy = F32(row * static_cast<double>(cellHeight));
        // Outer edges are computed without a draw, so the picture's right and bottom borders stay
        // straight.
        const float rightX = F32(static_cast<double>(fx) + cellWidth);
        const float bottomY = F32(static_cast<double>(fy) + cellHeight);
        PieceRecord& r = *pieces[i]->record;
        // In column 0 this is the last piece of the row above, not a neighbour, so the cases for
        // that column must not use it.
        const PieceRecord& left = *pieces[i - 1]->record;
        const PieceRecord* up = row >= 1 ? pieces[i - cols]->record.get() : nullptr;
        const bool lastCol = col == cols - 1;
        const bool lastRow = row == rows - 1;

        if (row == 0) {
            // A and B: the top row, whose top corners slide along the picture's top edge.
            r.corners[0] = {left.corners[1].x, 0};
            r.corners[3] = left.corners[2];
            Border(r.sides[SideTop], i);
            Across(r.sides[SideLeft], i - 1, left.sides[SideRight]);
            if (!lastCol) {
                r.corners[1].x = FreeNodeX(random, col);
                r.corners[1].y = 0;
                r.corners[2].x = FreeNodeX(random, col);
                r.corners[2].y = FreeNodeY(random, row);
                RightKnob(random, r);
            } else {
                r.corners[1] = {rightX, 0};
                r.corners[2].x = rightX;
                r.corners[2].y = FreeNodeY(random, row);
                Border(r.sides[SideRight], i);
            }
            // The top row is never also the last one, so a bottom knob is always due.
            BottomKnob(random, r);
            continue;
        }

        // Every lower row takes its top corners and top side from the piece above.
        r.corners[0] = up->corners[3];
        // Must come before RightKnob, which reads this corner for its midpoint.
        r.corners[1] = up->corners[2];
        Across(r.sides[SideTop], i - cols, up->sides[SideBottom]);
        // The order of the tests carries part of each condition. In a 4 x 3 grid piece 4 is C, 5
        // and 6 are E, 7 is D1, 8 is D2, 9 and 10 are D3, and 11 is D4.
        if (col == 0 && !lastRow) {  // C
            r.corners[2].x = FreeNodeX(random, col);
            r.corners[2].y = FreeNodeY(random, row);
            r.corners[3].x = 0;
            // Only column 0 draws its bottom-left corner, which slides along the left edge; later
            // columns take theirs from the piece to the left.
            r.corners[3].y = FreeNodeY(random, row);
            Border(r.sides[SideLeft], i);
            RightKnob(random, r);
            BottomKnob(random, r);
        } else if (!lastCol && !lastRow) {  // E
            r.corners[2].x = FreeNodeX(random, col);
            r.corners[2].y = FreeNodeY(random, row);
            r.corners[3] = left.corners[2];
            Across(r.sides[SideLeft], i - 1, left.sides[SideRight]);
            RightKnob(random, r);
            BottomKnob(random, r);
        } else if (!lastRow) {  // D1: the last column
            r.corners[2].x = rightX;
            r.corners[2].y = FreeNodeY(random, row);
            r.corners[3] = left.corners[2];
            Border(r.sides[SideRight], i);
            Across(r.sides[SideLeft], i - 1, left.sides[SideRight]);
            BottomKnob(random, r);
        } else if (col == 0) {  // D2: the bottom-left corner
            r.corners[2].x = FreeNodeX(random, col);
            // In the bottom row only x is drawn, so nodes slide along the picture's bottom edge.
            r.corners[2].y = bottomY;
            r.corners[3] = {0, bottomY};
            Border(r.sides[SideBottom], i);
            Border(r.sides[SideLeft], i);
            RightKnob(random, r);
        } else if (!lastCol) {  // D3: the bottom row
            r.corners[2].x = FreeNodeX(random, col);
            r.corners[2].y = bottomY;
            r.corners[3] = left.corners[2];
            Border(r.sides[SideBottom], i);
            Across(r.sides[SideLeft], i - 1, left.sides[SideRight]);
            RightKnob(random, r);
        } else {  // D4: the bottom-right corner
            // The last piece takes no draws: its corners are fixed or shared, and both its knobs
            // were cut by its neighbours.
            r.corners[2] = {rightX, bottomY};
            r.corners[3] = left.corners[2];
            Border(r.sides[SideRight], i);
            Border(r.sides[SideBottom], i);
            Across(r.sides[SideLeft], i - 1, left.sides[SideRight]);
        }
    }
    return pieces;
}

}  // namespace tolvi
