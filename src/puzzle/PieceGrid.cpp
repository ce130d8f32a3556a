// Working out the grid for a piece count: every grid inside the limits, scored by how far it misses the
// count and how far its pieces are from square.
#include "puzzle/PieceGrid.h"

#include <cmath>

namespace tolvi {

PieceGrid GridForPieceCount(int count, int width, int height, int minSide, int maxSide) {
    const double wanted = count > 0 ? count : 1;
    // A piece of a cols x rows cut is (width / cols) x (height / rows).
    const double shape = width > 0 && height > 0 ? static_cast<double>(width) / height : 1.0;
    PieceGrid best{minSide, minSide};
    double bestCost = HUGE_VAL;
    for (int cols = minSide; cols <= maxSide; ++cols)
        for (int rows = minSide; rows <= maxSide; ++rows) {
            const double missed = std::fabs(std::log(cols * static_cast<double>(rows) / wanted));
            const double stretch = std::fabs(std::log(shape * rows / cols));
            const double cost = 2 * missed + stretch;
            if (cost < bestCost) {
                bestCost = cost;
                best = {cols, rows};
            }
        }
    return best;
}

}  // namespace tolvi
