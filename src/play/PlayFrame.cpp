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
#include "play/PlayGlobals.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "shell/Globals.h"

namespace tolvi {

namespace {

constexpr std::uint16_t PictureOutlineColour = 0x8410;

// What the last composed frame showed; compared with the play at every frame.
ShownPlay lastShown;
// The moving picture's last frame, to find what its next one changes.
PictureChanges pictureChanges;

void HorizontalLine(Image* image, int y, int x0, int x1, std::uint16_t colour, const Rect& clip) {
    const Rect line = Intersection({x0, y, x1 + 1, y + 1}, Intersection(clip, WholeOf(image->width, image->height)));
    if (!line.Empty())
        std::fill(image->Row16(y) + line.x0, image->Row16(y) + line.x1, colour);
}

void VerticalLine(Image* image, int x, int y0, int y1, std::uint16_t colour, const Rect& clip) {
    const Rect line = Intersection({x, y0, x + 1, y1 + 1}, Intersection(clip, WholeOf(image->width, image->height)));
    for (int y = line.y0; y < line.y1 && line.x0 < line.x1; ++y)
        image->Row16(y)[x] = colour;
}

// What the top group's per-frame step needs of the play: flights end in a join and a fit, completion ends
// automatic assembly.
class PlayContext : public PieceContext {
public:
    int TotalPieces() const override { return puzzle.cols * puzzle.rows; }
    bool AutoAssembling() const override { return autoAssembling; }
    void SetAutoAssembling(bool on) override { autoAssembling = on ? 1 : 0; }
    void SetFlightActive(bool on) override { flightActive = on ? 1 : 0; }
    void JoinCheck() override { puzzle.JoinCheck(); }
    void FitTopGroup() override { puzzle.FitTopGroup(); }
    void SetToolbarBusy(int enable) override { tolvi::SetToolbarBusy(enable); }
};

// The pictures that change by themselves from tick to tick.
bool Moving(const PictureSource& source) {
    return source.kind == kindAVI0 || source.kind == kindMOTI || source.kind == kindPICT;
}

}  // namespace

void DrawFrameRect(Image* image, int x0, int y0, int x1, int y1, std::uint16_t colour, const Rect& clip) {
    if (!image || !image->bits)
        return;
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    HorizontalLine(image, y0, x0, x1, colour, clip);
    HorizontalLine(image, y1, x0, x1, colour, clip);
    VerticalLine(image, x0, y0, y1, colour, clip);
    VerticalLine(image, x1, y0, y1, colour, clip);
}

void PaintGround(Image* backBuffer, Ground ground, const Rect& clip) {
    Piece::PaintBackground(backBuffer, &puzzle.background.image, static_cast<std::uint16_t>(puzzle.backgroundColour),
                           puzzle.backgroundSolid, puzzle.backgroundTiled, clip);
    if (ground == Ground::WithPictureOutline)
        DrawFrameRect(backBuffer, pictureLeft, pictureTop, pictureLeft + pictureWidth - 1,
                      pictureTop + pictureHeight - 1, PictureOutlineColour, clip);
}

void AdvancePicture(FrameKind kind) {
    PictureSource* source = puzzle.pictureSource;
    if (!source)
        return;
    const bool fresh = !pictureCurrent;
    if (!fresh && (kind != FrameKind::Tick || !Moving(*source)))
        return;
    const bool drawn = source->DrawPicture(&pictureImage);
    pictureCurrent = true;
    if (fresh) {
        pictureChanges.Reset(pictureImage);
        display.MarkAllDamaged();
    } else if (drawn && pictureChanges.Update(pictureImage)) {
        MarkPictureChanges(pictureChanges);
    }
}

void DrawPlayField(Image* backBuffer, Ground ground, const Rect& clip) {
    if (!backBuffer || !backBuffer->bits)
        return;
    if (!puzzle.active || !puzzle.groupOrder) {
        PaintGround(backBuffer, ground, clip);
        return;
    }
    const auto paintGround = [&](const Rect& area) { PaintGround(backBuffer, ground, area); };
    if (edgesOnly) {
        // Only the groups that take part are drawn.
        static std::vector<const Piece*> shown;  // kept, so that its memory serves every frame
        shown.clear();
        for (int i = 1; i < puzzle.groupCount; ++i)
            if (GroupShown(puzzle.groupOrder[i]))
                shown.push_back(puzzle.groupOrder[i]);
        DrawLayers(backBuffer, &pictureImage, shown.data(), static_cast<int>(shown.size()), clip, paintGround);
    } else {
        DrawLayers(backBuffer, &pictureImage, puzzle.groupOrder + 1, puzzle.groupCount - 1, clip, paintGround);
    }
    if (puzzle.previewShown)
        CopyImageAt(backBuffer, pictureLeft, pictureTop, &pictureImage, clip);
    if (puzzle.groupCount > 0 && puzzle.groupOrder[0] && GroupShown(puzzle.groupOrder[0])) {
        const Piece* top = puzzle.groupOrder[0];
        if (!autoAssembling)
            top->DrawShadow(backBuffer, &shadowMask, puzzle.cols * puzzle.rows, clip);
        top->DrawIn(backBuffer, &pictureImage, clip);
    }
    puzzle.joinFlash.PaintJoinFlash(backBuffer, clip);
}

void ComposeFrame(Image* backBuffer, std::span<const Rect> rects) {
    if (!backBuffer || !backBuffer->bits)
        return;
    for (const Rect& r : rects) {
        if (puzzle.active) {
            DrawPlayField(backBuffer, Ground::WithPictureOutline, r);
            DrawSelection(backBuffer, r);
        } else {
            PaintGround(backBuffer, Ground::WithPictureOutline, r);
        }
    }
    if (!puzzle.active)
        return;
    const Rect glass = puzzle.magnifier.Area(backBuffer->width, backBuffer->height);
    if (std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return Overlaps(r, glass); }))
        puzzle.magnifier.Draw(backBuffer);
}

void DrawFrame(FrameKind kind) {
    const bool tick = kind == FrameKind::Tick;
    if (tick)
        UpdateClock();
    Image* back = display.BackBuffer();
    if (puzzle.active) {
        if (tick && puzzle.groupOrder && puzzle.groupCount > 0) {
            PlayContext context;
            puzzle.groupOrder[0]->FrameStep(context);
            StepSpreading();
        }
        AdvancePicture(kind);
        if (tick) {
            puzzle.joinFlash.AdvanceJoinFlash(back->width, back->height);
            AdvanceSelectionBlink();
        }
    }
    UpdateProgress();  // after the step, whose arrival may have joined
    ShownPlay now = CurrentPlay();
    MarkChanges(lastShown, now);
    lastShown = std::move(now);
    if (display.Damaged().Empty())
        return;
    // The magnifier enlarges what lies under it: whatever reaches it makes it drawn again whole, over a
    // field composed afresh beneath it.
    const Rect glass = lastShown.magnifier;
    if (display.Damaged().Touches(glass))
        display.MarkDamaged(glass);
    ComposeFrame(back, display.Damaged().Rects());
    display.Present();
}

}  // namespace tolvi
