// Rectangle selection: taking the groups mostly inside out of the stacking order, putting them back on
// top, laying them out in a grid, and drawing the rectangle.
#include "play/Selection.h"

#include <algorithm>
#include <cmath>

#include "core/ImageOps.h"
#include "play/FrameChanges.h"
#include "play/Game.h"
#include "play/PlayFrame.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

void SelectInRect(Game& game) {
    Puzzle& puzzle = game.puzzle;
    puzzle.selectionCount = 0;
    std::vector<std::unique_ptr<Piece>>& groupOrder = puzzle.groupOrder;
    if (groupOrder.empty() || puzzle.selection.empty())
        return;
    const std::int32_t* r = puzzle.selectionRect;
    for (int i = puzzle.groupCount - 1; i >= 0; --i) {
        Piece* group = groupOrder[i].get();
        if (!GroupShown(game, group) || !group->MostlyInside(r[0], r[1], r[2], r[3]))
            continue;
        MarkGroupArea(game, group);
        puzzle.selection[puzzle.selectionCount++] = std::move(groupOrder[i]);
        for (int j = i; j < puzzle.groupCount - 1; ++j)
            groupOrder[j] = std::move(groupOrder[j + 1]);
        --puzzle.groupCount;
        groupOrder[puzzle.groupCount] = nullptr;
    }
}

void ReleaseSelection(Game& game) {
    Puzzle& puzzle = game.puzzle;
    while (puzzle.selectionCount > 0) {
        std::unique_ptr<Piece> group = std::move(puzzle.selection[--puzzle.selectionCount]);
        MarkGroupArea(game, group.get());
        for (int j = puzzle.groupCount; j > 0; --j)
            puzzle.groupOrder[j] = std::move(puzzle.groupOrder[j - 1]);
        puzzle.groupOrder[0] = std::move(group);
        ++puzzle.groupCount;
    }
    puzzle.rubberBand = false;
    puzzle.selectionDrag = false;
}

void Puzzle::ArrangeSelection() {
    const int n = selectionCount;
    if (n <= 0)
        return;
    const int left = selectionRect[0];
    const int top = selectionRect[1];
    const int w = selectionRect[2] - left + 1;
    const int h = selectionRect[3] - top + 1;
    if (w <= 0 || h <= 0)
        return;
    const int a = static_cast<int>(std::sqrt(static_cast<double>(w) * n / h));
    const int b = static_cast<int>(std::sqrt(static_cast<double>(h) * n / w));
    // Two ways of growing the grid until it holds n cells; the smaller grid wins, columns first on a tie.
    int a1 = a, b1 = b;
    if (a1 * b1 < n)
        ++a1;
    if (a1 * b1 < n)
        ++b1;
    int a2 = a, b2 = b;
    if (a2 * b2 < n)
        ++b2;
    if (a2 * b2 < n)
        ++a2;
    const bool second = a2 * b2 < a1 * b1;
    const int columns = second ? a2 : a1;
    const int rowsOfCells = second ? b2 : b1;
    for (int k = 0; k < n; ++k) {
        const int column = k % columns;
        const int row = k / columns;
        Piece* group = selection[k].get();
        const int x = left + column * w / columns;
        const int y = top + row * h / rowsOfCells;
        group->MoveBy(x - group->record->x, y - group->record->y);
    }
}

bool SelectionShown(const Puzzle& puzzle) { return puzzle.rubberBand || puzzle.selectionCount > 0; }

Rect SelectionArea(const Puzzle& puzzle) {
    if (!SelectionShown(puzzle))
        return {};
    const std::int32_t* r = puzzle.selectionRect;
    return {std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]) + 1, std::max(r[1], r[3]) + 1};
}

void AdvanceSelectionBlink(Game& game) {
    if (SelectionShown(game.puzzle))
        game.blinkPhase = (game.blinkPhase + 1) % 2;
}

void DrawSelection(Game& game, Image* backBuffer, const Rect& clip) {
    const Puzzle& puzzle = game.puzzle;
    if (!SelectionShown(puzzle))
        return;
    // The selected groups may reach out of the rectangle, so they are drawn wherever the clip is.
    const Rect shaded = Intersection(SelectionArea(puzzle), clip);
    if (!shaded.Empty())
        DarkenRect(backBuffer, shaded.x0, shaded.y0, shaded.x1 - 1, shaded.y1 - 1);
    // The tick has turned the phase over past the colour it drew.
    const std::uint32_t phase = (game.blinkPhase + 1) % 2;
    const std::int32_t* r = puzzle.selectionRect;
    DrawFrameRect(backBuffer, r[0], r[1], r[2], r[3], static_cast<std::uint16_t>(phase * 0xFFFF), clip);
    for (int k = puzzle.selectionCount - 1; k >= 0; --k)
        puzzle.selection[k]->DrawIn(backBuffer, &game.pictureImage, clip);
}

}  // namespace tolvi
