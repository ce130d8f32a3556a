// Piece masks: each piece's quadrilateral with its own knobs added and its neighbours' knobs cut out.
#include <cstring>

#include "puzzle/Piece.h"
#include "puzzle/ShapeCutter.h"

namespace tolvi {

namespace {

// How a side's knob is drawn: the direction it points, seen from the piece whose side it is.
KnobDirection Direction(int side, int kind) {
    // Both tables are indexed by side, clockwise from the top. A piece's own knob points outwards,
    // while a neighbour's knob enters from outside and so points the opposite way: on the right
    // side the own knob points Right and the neighbour's points Left.
    static constexpr KnobDirection own[4] = {KnobDirection::Up, KnobDirection::Right, KnobDirection::Down,
                                             KnobDirection::Left};
    static constexpr KnobDirection neighbours[4] = {KnobDirection::Down, KnobDirection::Left, KnobDirection::Up,
                                                    KnobDirection::Right};
    return kind > 0 ? own[side] : neighbours[side];
}

}  // namespace

bool ShapeCutter::MakeMasks(int width, int height, int pieceCount, Piece* const* pieces) {
    return MakeMasksOf(width, height, pieceCount, pieces);
}

bool ShapeCutter::MakeMasks(int width, int height, int pieceCount, const std::vector<std::unique_ptr<Piece>>& pieces) {
    return MakeMasksOf(width, height, pieceCount, pieces.data());
}

// Serves both overloads, as raw pointers and unique_ptrs are alike tested for null and followed
// with an arrow.
template <typename PiecePointer>
bool ShapeCutter::MakeMasksOf(int width, int height, int pieceCount, const PiecePointer* allPieces) {
    // Returns before any member changes, so an earlier set of masks keeps its ready state.
    if (width <= 0 || height <= 0)
        return false;
    maskWidth = width;
    maskHeight = height;
    masksReady = false;
    // The canvases are kept while the picture keeps its size.
    if (!pieceCanvas || pieceCanvas->width != width || pieceCanvas->height != height) {
        pieceCanvas = std::make_unique<MaskCanvas>(width, height);
        knobCanvas = std::make_unique<MaskCanvas>(width, height);
    }
    for (int i = 0; i < pieceCount; ++i)
        if (allPieces[i] && allPieces[i]->record)
            MakePieceMask(*allPieces[i]->record);
    // Runs after the masks, because MakePieceMask is what fills in the record's box that is copied
    // here.
    for (int i = 0; i < pieceCount; ++i) {
        const PiecePointer& piece = allPieces[i];
        if (!piece || !piece->record)
            continue;
        piece->boxX = piece->record->x;
        piece->boxY = piece->record->y;
        piece->boxWidth = piece->record->width;
        piece->boxHeight = piece->record->height;
    }
    masksReady = true;
    return true;
}

void ShapeCutter::MakePieceMask(PieceRecord& record) {
    MaskCanvas& canvas = *pieceCanvas;
    canvas.DrawQuad(record.corners);
    // Sides are visited by number, so the side constants must stay consecutive. A side of kind 0
    // is straight and leaves the quadrilateral as drawn.
    for (int side = SideTop; side <= SideLeft; ++side) {
        const SideRecord& s = record.sides[side];
        if (s.kind == 0)
            continue;
        knobCanvas->DrawKnob(Direction(side, s.kind), s);
        if (s.kind > 0)
            canvas.AddShape(*knobCanvas);
        else
            canvas.CutShape(*knobCanvas);
    }
    // The mask is cut upright at the piece's solved place, so the turn is cleared and the home and
    // current positions both start at the box's corner.
    record.rotation = 0;
    record.homeX = record.x = canvas.left;
    record.homeY = record.y = canvas.top;
    // The canvas bounds are inclusive: left 10 and right 14 give width 5. An empty shape has right
    // below left and gets size 0, so nothing is copied below.
    record.width = canvas.right >= canvas.left ? canvas.right - canvas.left + 1 : 0;
    record.height = canvas.bottom >= canvas.top ? canvas.bottom - canvas.top + 1 : 0;
    auto mask = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(record.width) * record.height);
    // Canvas rows span the whole picture, mask rows only the box. With top 20 and width 5, row 3
    // is read from canvas row 23 and lands at mask offset 15.
    for (int y = 0; y < record.height; ++y)
        std::memcpy(mask.get() + static_cast<std::size_t>(y) * record.width, canvas.Row(canvas.top + y) + canvas.left,
                    static_cast<std::size_t>(record.width));
    SetPieceMask(record, std::move(mask));
}

}  // namespace tolvi
