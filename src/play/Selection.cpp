// Rectangle selection: taking the groups mostly inside out of the stacking order, putting them back on
// top, laying them out in a grid, and drawing the rectangle.
#include "play/Selection.h"

#include <algorithm>
#include <cmath>

#include "core/ImageOps.h"
#include "play/FrameChanges.h"
#include "play/PlayFrame.h"
#include "play/PlayGlobals.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "shell/Globals.h"

namespace tolvi {

void Puzzle::SelectInRect() {
    selectionCount = 0;
    if (!groupOrder || !selection)
        return;
    for (int i = groupCount - 1; i >= 0; --i) {
        Piece* group = groupOrder[i];
        if (!GroupShown(group) ||
            !group->MostlyInside(selectionRect[0], selectionRect[1], selectionRect[2], selectionRect[3]))
            continue;
        MarkGroupArea(group);
        selection[selectionCount++] = group;
        for (int j = i; j < groupCount - 1; ++j)
            groupOrder[j] = groupOrder[j + 1];
        --groupCount;
        groupOrder[groupCount] = nullptr;
    }
}

void Puzzle::ReleaseSelection() {
    while (selectionCount > 0) {
        Piece* group = selection[--selectionCount];
        MarkGroupArea(group);
        for (int j = groupCount; j > 0; --j)
            groupOrder[j] = groupOrder[j - 1];
        groupOrder[0] = group;
        ++groupCount;
    }
    rubberBand = 0;
    selectionDrag = 0;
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
        Piece* group = selection[k];
        const int x = left + column * w / columns;
        const int y = top + row * h / rowsOfCells;
        group->MoveBy(x - group->record->x, y - group->record->y);
    }
}

bool SelectionShown() { return puzzle.rubberBand || puzzle.selectionCount > 0; }

Rect SelectionArea() {
    if (!SelectionShown())
        return {};
    const std::int32_t* r = puzzle.selectionRect;
    return {std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]) + 1, std::max(r[1], r[3]) + 1};
}

void AdvanceSelectionBlink() {
    if (SelectionShown())
        blinkPhase = (blinkPhase + 1) % 2;
}

void DrawSelection(Image* backBuffer, const Rect& clip) {
    if (!SelectionShown())
        return;
    // The selected groups may reach out of the rectangle, so they are drawn wherever the clip is.
    const Rect shaded = Intersection(SelectionArea(), clip);
    if (!shaded.Empty())
        DarkenRect(backBuffer, shaded.x0, shaded.y0, shaded.x1 - 1, shaded.y1 - 1);
    // The tick has turned the phase over past the colour it drew.
    const std::uint32_t phase = (blinkPhase + 1) % 2;
    const std::int32_t* r = puzzle.selectionRect;
    DrawFrameRect(backBuffer, r[0], r[1], r[2], r[3], static_cast<std::uint16_t>(phase * 0xFFFF), clip);
    for (int k = puzzle.selectionCount - 1; k >= 0; --k)
        puzzle.selection[k]->DrawIn(backBuffer, &pictureImage, clip);
}

}  // namespace tolvi
