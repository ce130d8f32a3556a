// The frame of every timer tick, and the frames between ticks that show the play as it moves: only the
// damaged rectangles are composed and presented, and a frame in which nothing changed costs nothing.
#include "play/PlayFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/ImageOps.h"
#include "display/Layers.h"
#include "pictures/PictureChanges.h"
#include "pictures/PictureSource.h"
#include "play/Assembly.h"
#include "play/Clock.h"
#include "play/FrameChanges.h"
#include "play/Game.h"
#include "play/Join.h"
#include "play/PlayHandler.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// A tick and a redraw between ticks both enter through DrawFrame, which steps the play, compares
// its state with game.lastShown to mark damage, and has the damaged rectangles composed in the
// back buffer and presented. ComposeFrame runs DrawPlayField once for each rectangle, and the
// painters beneath it take that rectangle as their clip. Groups are drawn out of
// game.pictureImage, so AdvancePicture has to come before composition. Slot 0 of groupOrder is the
// top group, stepped and drawn apart from the others.
constexpr std::uint16_t PictureOutlineColour = 0x8410;

// Both ends are inclusive while a Rect ends one past its last pixel, hence the + 1: x0 = 10 and x1
// = 12 give columns 10 to 13 exclusive, three pixels. Intersecting with the image as well as with
// clip keeps the fill inside the row even when clip is Everywhere.
void HorizontalLine(Image* image, int y, int x0, int x1, std::uint16_t colour, const Rect& clip) {
    const Rect line = Intersection({x0, y, x1 + 1, y + 1}, Intersection(clip, WholeOf(image->width, image->height)));
    if (!line.Empty())
        std::fill(image->Row16(y) + line.x0, image->Row16(y) + line.x1, colour);
}

void VerticalLine(Image* image, int x, int y0, int y1, std::uint16_t colour, const Rect& clip) {
    const Rect line = Intersection({x, y0, x + 1, y1 + 1}, Intersection(clip, WholeOf(image->width, image->height)));
    // The columns are tested too: with x outside the clip the rows can still form a valid range,
    // and the loop would then write pixels outside it.
    for (int y = line.y0; y < line.y1 && line.x0 < line.x1; ++y)
        image->Row16(y)[x] = colour;
}

// What the top group's per-frame step needs of the play: flights end in a join and a fit, completion ends
// automatic assembly.
class PlayContext : public PieceContext {
public:
    // Keeps a reference only, so it must not outlive the game; DrawFrame makes one on the stack
    // for a single FrameStep.
    explicit PlayContext(Game& played) : game(played) {}
    int TotalPieces() const override { return game.puzzle.cols * game.puzzle.rows; }
    bool AutoAssembling() const override { return game.autoAssembling; }
    void SetAutoAssembling(bool on) override { game.autoAssembling = on; }
    void SetFlightActive(bool on) override { game.flightActive = on; }
    // The namespace is spelled out because the bare name would find this member, which takes no
    // argument, instead of the free function.
    void JoinCheck() override { tolvi::JoinCheck(game); }
    void FitTopGroup() override { tolvi::FitTopGroup(game); }
    void SetToolbarBusy(bool enable) override { tolvi::SetToolbarBusy(*game.host, enable); }
    int PictureLeft() const override { return game.pictureLeft; }
    int PictureTop() const override { return game.pictureTop; }

private:
    Game& game;
};

// The pictures that change by themselves from tick to tick.
bool Moving(const PictureSource& source) {
    // A kind not listed here counts as still: AdvancePicture draws it again only after
    // pictureCurrent has been cleared.
    return source.kind == KindAVI0 || source.kind == KindMOTI || source.kind == KindPICT;
}

}  // namespace

void DrawFrameRect(Image* image, int x0, int y0, int x1, int y1, std::uint16_t colour, const Rect& clip) {
    if (!image || !image->bits)
        return;
    // The line helpers need their ends in ascending order; a reversed pair would make an empty
    // rectangle and the line would vanish.
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    HorizontalLine(image, y0, x0, x1, colour, clip);
    HorizontalLine(image, y1, x0, x1, colour, clip);
    VerticalLine(image, x0, y0, y1, colour, clip);
    VerticalLine(image, x1, y0, y1, colour, clip);
}

void PaintGround(const Game& game, Image* backBuffer, Ground ground, const Rect& clip) {
    const Puzzle& puzzle = game.puzzle;
    Piece::PaintBackground(backBuffer, &puzzle.background.image, static_cast<std::uint16_t>(puzzle.backgroundColour),
                           puzzle.backgroundSolid, puzzle.backgroundTiled, clip);
    // The far corner is inclusive, hence the - 1: a picture at left 80 and 640 wide has its right
    // line in column 719, its own last column.
    if (ground == Ground::WithPictureOutline)
        DrawFrameRect(backBuffer, game.pictureLeft, game.pictureTop, game.pictureLeft + game.pictureWidth - 1,
                      game.pictureTop + game.pictureHeight - 1, PictureOutlineColour, clip);
}

void AdvancePicture(Game& game, FrameKind kind) {
    PictureSource* source = game.puzzle.pictureSource.get();
    if (!source)
        return;
    const bool fresh = !game.pictureCurrent;
    if (!fresh && (kind != FrameKind::Tick || !Moving(*source)))
        return;
    const bool drawn =
        source->DrawPicture(&game.pictureImage, &game.stripeWorkers, fresh ? nullptr : &game.pictureChanges);
    // Set whatever DrawPicture returned, so that the full redraw and the damage to the whole field
    // happen once and not at every frame.
    game.pictureCurrent = true;
    if (fresh) {
        game.pictureChanges.Reset(game.pictureImage);
        game.display.MarkAllDamaged();
    } else if (drawn && game.pictureChanges.Any()) {
        MarkPictureChanges(game, game.pictureChanges);
    }
}

void DrawPlayField(Game& game, Image* backBuffer, Ground ground, const Rect& clip) {
    if (!backBuffer || !backBuffer->bits)
        return;
    const Puzzle& puzzle = game.puzzle;
    // Past this point groupOrder has a slot 0, which the + 1 and the - 1 in the DrawLayers call
    // below rely on.
    if (!puzzle.active || puzzle.groupOrder.empty()) {
        PaintGround(game, backBuffer, ground, clip);
        return;
    }
    const auto paintGround = [&](const Rect& area) { PaintGround(game, backBuffer, ground, area); };
    if (game.edgesOnly) {
        // Only the groups that take part are drawn.
        std::vector<const Piece*>& shown = game.shownGroups;
        // The list belongs to the game and is only cleared, so its storage is reused from one
        // rectangle and frame to the next.
        shown.clear();
        // Starts at 1 because the top group is drawn last, over the preview.
        for (int i = 1; i < puzzle.groupCount; ++i)
            if (GroupShown(game, puzzle.groupOrder[i].get()))
                shown.push_back(puzzle.groupOrder[i].get());
        DrawLayers(backBuffer, &game.pictureImage, shown.data(), static_cast<int>(shown.size()), clip, paintGround,
                   &game.stripeWorkers);
    } else {
        DrawLayers(backBuffer, &game.pictureImage, puzzle.groupOrder.data() + 1, puzzle.groupCount - 1, clip,
                   paintGround, &game.stripeWorkers);
    }
    if (puzzle.previewShown)
        CopyImageAt(backBuffer, game.pictureLeft, game.pictureTop, &game.pictureImage, clip);
    if (puzzle.groupCount > 0 && puzzle.groupOrder[0].get() && GroupShown(game, puzzle.groupOrder[0].get())) {
        const Piece* top = puzzle.groupOrder[0].get();
        if (!game.autoAssembling)
            top->DrawShadow(backBuffer, &game.shadowMask, puzzle.shadowOversize, puzzle.cols * puzzle.rows, clip);
        top->DrawIn(backBuffer, &game.pictureImage, clip);
    }
    puzzle.joinFlash.PaintJoinFlash(backBuffer, clip);
}

void ComposeFrame(Game& game, Image* backBuffer, std::span<const Rect> rects) {
    if (!backBuffer || !backBuffer->bits)
        return;
    Puzzle& puzzle = game.puzzle;
    for (const Rect& r : rects) {
        if (puzzle.active) {
            DrawPlayField(game, backBuffer, Ground::WithPictureOutline, r);
            DrawSelection(game, backBuffer, r);
        } else {
            PaintGround(game, backBuffer, Ground::WithPictureOutline, r);
        }
    }
    if (!puzzle.active)
        return;
    // Drawn once, after the loop: it enlarges what the back buffer holds, so the field under it
    // must be finished, and a later rectangle would otherwise paint over it.
    const Rect glass = puzzle.magnifier.Area(backBuffer->width, backBuffer->height);
    if (std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return Overlaps(r, glass); }))
        puzzle.magnifier.Draw(backBuffer);
}

void DrawFrame(Game& game, FrameKind kind) {
    const bool tick = kind == FrameKind::Tick;
    if (tick)
        UpdateClock(game);
    Display& display = game.display;
    Puzzle& puzzle = game.puzzle;
    Image* back = display.BackBuffer();
    if (puzzle.active) {
        // The step comes before CurrentPlay is taken below, so a move or a join made in this tick
        // is marked and shown in this same frame.
        if (tick && !puzzle.groupOrder.empty() && puzzle.groupCount > 0) {
            PlayContext context(game);
            puzzle.groupOrder[0]->FrameStep(context, *game.host);
            StepSpreading(game);
        }
        // Called between ticks too, since a picture that is no longer current must be redrawn
        // before groups are composed from it.
        AdvancePicture(game, kind);
        if (tick) {
            puzzle.joinFlash.AdvanceJoinFlash(back->width, back->height);
            AdvanceSelectionBlink(game);
        }
    }
    // Taken after all the steps, and stored even when the frame ends early below, so the next
    // frame is compared with this one.
    ShownPlay now = CurrentPlay(game);
    MarkChanges(game, game.lastShown, now);
    game.lastShown = std::move(now);
    // After the step, whose arrival may have joined. A join always changes what the field shows, and
    // counting every group at each tick of a field at rest would cost more than the rest of the tick.
    if (!display.Damaged().Empty() || game.progressShown.empty())
        UpdateProgress(game);
    if (display.Damaged().Empty())
        return;
    // The magnifier enlarges what lies under it: whatever reaches it makes it drawn again whole, over a
    // field composed afresh beneath it.
    const Rect glass = game.lastShown.magnifier;
    if (display.Damaged().Touches(glass))
        display.MarkDamaged(glass);
    ComposeFrame(game, back, display.Damaged().Rects());
    display.Present(*game.host);
}

}  // namespace tolvi
