// The columns and rows of a puzzle of about a given number of pieces, as square as its picture allows.
#pragma once

#include <array>

namespace tolvi {

// The piece counts the new-puzzle dialog offers.
constexpr std::array<int, 9> OfferedPieceCounts{24, 48, 100, 300, 500, 1000, 2000, 5000, 10000};

struct PieceGrid {
    int cols;
    int rows;
};

// The grid, each side in minSide..maxSide, whose piece count is nearest `count` and whose pieces of a
// width x height picture are nearest square; missing the count weighs twice as much as the same factor
// of stretch, so the count chosen wins over a slightly squarer piece. A picture without a size is taken
// as square.
PieceGrid GridForPieceCount(int count, int width, int height, int minSide, int maxSide);

}  // namespace tolvi
