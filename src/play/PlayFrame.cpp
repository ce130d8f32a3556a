// The frame of every timer tick, and the frames between ticks that show the play as it moves: the whole
// play field is redrawn and presented; there are no dirty rectangles to keep.
#include "play/PlayFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "display/ImageOps.h"
#include "display/Layers.h"
#include "display/Piece.h"
#include "pictures/PictureSource.h"
#include "play/Assembly.h"
#include "play/Clock.h"
#include "play/PlayGlobals.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "shell/GlobalObjects.h"
#include "shell/Globals.h"

namespace {

constexpr std::uint16_t PictureOutlineColour = 0x8410;

void HorizontalLine(Image* image, int y, int x0, int x1, std::uint16_t colour, int rowFrom, int rowTo) {
    if (y < std::max(rowFrom, 0) || y >= std::min(rowTo, image->height))
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image->width - 1);
    if (x0 > x1)
        return;
    std::fill(image->Row16(y) + x0, image->Row16(y) + x1 + 1, colour);
}

void VerticalLine(Image* image, int x, int y0, int y1, std::uint16_t colour, int rowFrom, int rowTo) {
    if (x < 0 || x >= image->width)
        return;
    y0 = std::max({y0, rowFrom, 0});
    y1 = std::min({y1, rowTo - 1, image->height - 1});
    for (int y = y0; y <= y1; ++y)
        image->Row16(y)[x] = colour;
}

// What the top group's per-frame step needs of the play: flights end in a join and a fit, completion ends
// automatic assembly.
class PlayContext : public PieceContext {
public:
    int TotalPieces() const override { return puzzle.cols * puzzle.rows; }
    bool AutoAssembling() const override { return autoAssembling != 0; }
    void SetAutoAssembling(bool on) override { autoAssembling = on ? 1 : 0; }
    void SetFlightActive(bool on) override { flightActive = on ? 1 : 0; }
    void JoinCheck() override { puzzle.JoinCheck(); }
    void FitTopGroup() override { puzzle.FitTopGroup(); }
    void SetToolbarBusy(int enable) override { ::SetToolbarBusy(enable); }
};

}  // namespace

void DrawFrameRect(Image* image, int x0, int y0, int x1, int y1, std::uint16_t colour, int rowFrom, int rowTo) {
    if (!image || !image->bits)
        return;
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    HorizontalLine(image, y0, x0, x1, colour, rowFrom, rowTo);
    HorizontalLine(image, y1, x0, x1, colour, rowFrom, rowTo);
    VerticalLine(image, x0, y0, y1, colour, rowFrom, rowTo);
    VerticalLine(image, x1, y0, y1, colour, rowFrom, rowTo);
}

void PaintGround(Image* backBuffer, Ground ground, int rowFrom, int rowTo) {
    Piece::PaintBackground(backBuffer, &puzzle.background.image, static_cast<std::uint16_t>(puzzle.backgroundColour), puzzle.backgroundSolid,
                           puzzle.backgroundTiled, rowFrom, rowTo);
    if (ground == Ground::WithPictureOutline)
        DrawFrameRect(backBuffer, pictureLeft, pictureTop, pictureLeft + pictureWidth - 1, pictureTop + pictureHeight - 1, PictureOutlineColour,
                      rowFrom, rowTo);
}

void DrawPlayField(Image* backBuffer, FrameKind kind, Ground ground) {
    const bool tick = kind == FrameKind::Tick;
    if (tick && puzzle.pictureSource) {
        puzzle.pictureSource->DrawPicture(&pictureImage);
        pictureCurrent = 1;
    }
    if (!backBuffer)
        return;
    if (!puzzle.active || !puzzle.groupOrder) {
        PaintGround(backBuffer, ground, 0, backBuffer->height);
        return;
    }
    const auto paintGround = [&](int rowFrom, int rowTo) { PaintGround(backBuffer, ground, rowFrom, rowTo); };
    if (edgesOnly) {
        // Only the groups that take part are drawn.
        static std::vector<const Piece*> shown;  // kept, so that its memory serves every frame
        shown.clear();
        for (int i = 1; i < puzzle.groupCount; ++i)
            if (GroupShown(puzzle.groupOrder[i]))
                shown.push_back(puzzle.groupOrder[i]);
        DrawLayers(backBuffer, &pictureImage, shown.data(), static_cast<int>(shown.size()), paintGround);
    } else {
        DrawLayers(backBuffer, &pictureImage, puzzle.groupOrder + 1, puzzle.groupCount - 1, paintGround);
    }
    if (puzzle.previewShown)
        CopyImageAt(backBuffer, pictureLeft, pictureTop, &pictureImage);
    if (puzzle.groupCount > 0 && puzzle.groupOrder[0] && GroupShown(puzzle.groupOrder[0])) {
        const Piece* top = puzzle.groupOrder[0];
        if (!autoAssembling)
            top->DrawShadow(backBuffer, &shadowMask, puzzle.cols * puzzle.rows);
        top->Draw(backBuffer, &pictureImage);
    }
    if (tick)
        puzzle.joinFlash.DrawJoinFlash(backBuffer);
    else
        puzzle.joinFlash.RepeatJoinFlash(backBuffer);
}

void DrawFrame(FrameKind kind) {
    const bool tick = kind == FrameKind::Tick;
    // Pieces cut from an outdated picture image are not worth a frame.
    if (!tick && puzzle.active && !pictureCurrent)
        return;
    if (tick)
        UpdateClock();
    Image* back = display.BackBuffer();
    if (puzzle.active) {
        // The step comes before the ground, which is laid together with the groups.
        if (tick && puzzle.groupOrder && puzzle.groupCount > 0) {
            PlayContext context;
            puzzle.groupOrder[0]->FrameStep(context);
            StepSpreading();
        }
        DrawPlayField(back, kind, Ground::WithPictureOutline);
        DrawSelection(back, kind);
        puzzle.magnifier.Draw(back);
    } else if (back) {
        PaintGround(back, Ground::WithPictureOutline, 0, back->height);
    }
    UpdateProgress();  // after the step, whose arrival may have joined
    display.Present();
}
