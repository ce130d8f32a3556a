// The shape cutter: random piece outlines over the picture, and the masks rasterised from them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Random.h"
#include "puzzle/MaskCanvas.h"
#include "puzzle/PieceRecord.h"

namespace tolvi {

class Piece;

class ShapeCutter {
public:
    ShapeCutter() = default;
    ShapeCutter(const ShapeCutter&) = delete;
    ShapeCutter& operator=(const ShapeCutter&) = delete;

    // Cuts a cols x rows grid (both at least 2) with corner nodes moved by up to nodeVariation percent of
    // a twelfth of a cell each way and knobs sized by knobVariation percent, drawing from random in a
    // fixed order. Returns cols x rows new pieces, entry i holding the piece with index i, each with
    // groupSize 1 and its record's corners and sides (no mask yet).
    std::vector<std::unique_ptr<Piece>> CutShapes(Random& random, int nodeVariation, int knobVariation, int cols,
                                                  int rows);

    // Makes every piece's mask, home position and size at rotation 0 for a width x height picture, and
    // sets each piece's box to its record's rectangle. pieces may be in any order. False, with nothing
    // changed, when the size is not positive.
    bool MakeMasks(int width, int height, int pieceCount, Piece* const* pieces);
    bool MakeMasks(int width, int height, int pieceCount, const std::vector<std::unique_ptr<Piece>>& pieces);
    // One piece's mask from its corners and sides, through the two work canvases.
    void MakePieceMask(PieceRecord& record);

    std::int32_t count = 0;  // pieces of the last cut
    std::int32_t maskWidth = 0;
    std::int32_t maskHeight = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    bool masksReady = false;
    std::unique_ptr<MaskCanvas> pieceCanvas;
    std::unique_ptr<MaskCanvas> knobCanvas;
    std::int32_t nodeVariation = 0;
    std::int32_t knobVariation = 0;
    std::int32_t cols = 0;
    std::int32_t rows = 0;

private:
    // MakeMasks over plain or owning pointers; null entries are skipped.
    template <typename PiecePointer>
    bool MakeMasksOf(int width, int height, int pieceCount, const PiecePointer* pieces);
    float FreeNodeX(Random& random, int col) const;
    float FreeNodeY(Random& random, int row) const;
    void RightKnob(Random& random, PieceRecord& record) const;
    void BottomKnob(Random& random, PieceRecord& record) const;

    // Node placement, fixed by CutShapes.
    float baseX = 0;
    float baseY = 0;
    float stepX = 0;
    float stepY = 0;
};

}  // namespace tolvi
