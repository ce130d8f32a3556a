// The play's shown state compared between frames: groups by their areas, the rectangle, the seam, the
// magnifier and the preview, each changed one damaging where it was and where it is.
#include "play/FrameChanges.h"

#include "pictures/PictureChanges.h"
#include "play/Game.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

ShownGroup Shown(const Puzzle& puzzle, const Piece* head, bool shadow) {
    const int total = puzzle.cols * puzzle.rows;
    return {head, head->DrawnArea(total, shadow), head->groupSize, head->record ? head->record->rotation : 0, shadow};
}

// The outline alone, for a rectangle whose blink is all that changed.
void MarkOutline(Display& display, const Rect& r) {
    display.MarkDamaged({r.x0, r.y0, r.x1, r.y0 + 1});
    display.MarkDamaged({r.x0, r.y1 - 1, r.x1, r.y1});
    display.MarkDamaged({r.x0, r.y0, r.x0 + 1, r.y1});
    display.MarkDamaged({r.x1 - 1, r.y0, r.x1, r.y1});
}

void MarkSelection(Display& display, const ShownPlay& play) {
    display.MarkDamaged(play.selection);
    for (const ShownGroup& group : play.selected)
        display.MarkDamaged(group.area);
}

Rect PictureRect(const Game& game) {
    return {game.pictureLeft, game.pictureTop, game.pictureLeft + game.pictureWidth,
            game.pictureTop + game.pictureHeight};
}

}  // namespace

ShownPlay CurrentPlay(Game& game) {
    const Puzzle& puzzle = game.puzzle;
    ShownPlay play;
    play.active = puzzle.active != 0;
    if (!play.active)
        return play;
    if (!puzzle.groupOrder.empty() && puzzle.groupCount > 0 && puzzle.groupOrder[0].get())
        play.top = Shown(puzzle, puzzle.groupOrder[0].get(), !game.autoAssembling);
    play.selection = SelectionArea(puzzle);
    play.blink = game.blinkPhase;
    for (int k = 0; k < puzzle.selectionCount; ++k)
        play.selected.push_back(Shown(puzzle, puzzle.selection[k].get(), false));
    play.preview = puzzle.previewShown != 0;
    play.edgesOnly = game.edgesOnly;
    play.seam = puzzle.joinFlash.SeamArea();
    if (!play.seam.Empty())
        play.seamArming = puzzle.joinFlash.armings;
    const Image* back = game.display.BackBuffer();
    play.magnifier = puzzle.magnifier.Area(back->width, back->height);
    if (!play.magnifier.Empty())
        play.zoom = puzzle.magnifier.zoom;
    return play;
}

void MarkChanges(Game& game, const ShownPlay& before, const ShownPlay& now) {
    Display& display = game.display;
    if (before.active != now.active || before.edgesOnly != now.edgesOnly) {
        display.MarkAllDamaged();
        return;
    }
    if (before.top != now.top) {
        display.MarkDamaged(before.top.area);
        display.MarkDamaged(now.top.area);
    }
    if (before.selection != now.selection || before.selected != now.selected) {
        MarkSelection(display, before);
        MarkSelection(display, now);
    } else if (before.blink != now.blink && !now.selection.Empty()) {
        MarkOutline(display, now.selection);
    }
    if (before.preview != now.preview)
        display.MarkDamaged(PictureRect(game));
    if (before.seam != now.seam || before.seamArming != now.seamArming) {
        display.MarkDamaged(before.seam);
        display.MarkDamaged(now.seam);
    }
    if (before.magnifier != now.magnifier || before.zoom != now.zoom) {
        display.MarkDamaged(before.magnifier);
        display.MarkDamaged(now.magnifier);
    }
}

void MarkGroupArea(Game& game, const Piece* group) {
    if (group)
        game.display.MarkDamaged(group->DrawnArea(game.puzzle.cols * game.puzzle.rows, true));
}

void MarkPictureChanges(Game& game, const PictureChanges& changes) {
    Display& display = game.display;
    const Puzzle& puzzle = game.puzzle;
    const auto markGroup = [&](const Piece* head) {
        for (const Piece* p = head; p; p = p->next.get()) {
            const PieceRecord& r = *p->record;
            // The picture square a piece is cut from has the unturned size.
            const bool turned = (r.rotation & 1) != 0;
            const Rect home{r.homeX, r.homeY, r.homeX + (turned ? r.height : r.width),
                            r.homeY + (turned ? r.width : r.height)};
            if (changes.Changed(home))
                display.MarkDamaged({r.x, r.y, r.x + r.width, r.y + r.height});
        }
    };
    // A film changes most of its squares in most frames: once the whole field is damaged, the pieces
    // left need no looking at.
    // The heads and their records are asked for from memory a few groups ahead, as the frame's layers do.
    const Damage& damage = display.Damaged();
    const int groups = puzzle.groupOrder.empty() ? 0 : puzzle.groupCount;
    for (int i = 0; i < groups && !damage.Whole(); ++i) {
        if (i + 8 < groups)
            __builtin_prefetch(puzzle.groupOrder[i + 8].get());
        if (i + 4 < groups && puzzle.groupOrder[i + 4])
            __builtin_prefetch(puzzle.groupOrder[i + 4]->record.get());
        markGroup(puzzle.groupOrder[i].get());
    }
    for (int k = 0; k < puzzle.selectionCount && !damage.Whole(); ++k)
        markGroup(puzzle.selection[k].get());
    if (puzzle.previewShown)
        display.MarkDamaged(PictureRect(game));
}

}  // namespace tolvi
