// A piece mask cut into squares of 8 x 8 for drawing: only the squares that hold part of the piece are
// listed, and a square wholly inside needs no mask at all. The last column and row of squares are set
// back to end at the mask's edge (they overlap the ones before), so no square reaches past the mask.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvi {

struct PieceRecord;

constexpr int MaskTileSize = 8;
constexpr int MaskTileCodes = MaskTileSize * MaskTileSize;

struct MaskTile {
    // Mask column and row of the square's top-left pixel.
    std::uint16_t column = 0;
    std::uint16_t row = 0;
    // Where the square's codes start in MaskTiles::codes, or WholeTile when every pixel is inside.
    std::uint32_t codes = 0;
};

constexpr std::uint32_t WholeTile = 0xFFFFFFFF;

struct MaskTiles {
    std::vector<MaskTile> tiles;  // by rows of squares, top to bottom, each left to right
    // Per mixed square its 8 x 8 mask codes row by row, each MaskOutside, MaskOutline or MaskInside (any
    // other inside code is made MaskInside), then the same codes column by column for a piece on its side.
    std::vector<std::uint8_t> codes;
};

// Whether a width0 x height0 mask is drawn by squares; others (smaller than a square, or past what a
// square's position holds) are drawn pixel by pixel.
constexpr bool DrawnBySquares(int width0, int height0) {
    return width0 >= MaskTileSize && height0 >= MaskTileSize && width0 <= 0xFFFF && height0 <= 0xFFFF;
}

// The squares of a width0 x height0 mask at rotation 0; none when it is not drawn by squares.
MaskTiles MakeMaskTiles(const std::uint8_t* mask, int width0, int height0);

// Gives the record its mask (laid out at rotation 0, sized by the record's current box) and the
// squares made from it; every mask goes in through here, so the two never disagree.
void SetPieceMask(PieceRecord& record, std::unique_ptr<std::uint8_t[]> mask);

}  // namespace tolvi
