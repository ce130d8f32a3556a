// Board layout: play-field and picture sizes, kept consistent with the windows, the images and the pieces.
#include "play/Layout.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/PlayGlobals.h"
#include "play/Selection.h"
#include "puzzle/Piece.h"
#include "shell/Globals.h"

namespace tolvi {

namespace {

constexpr double GrowFactor = 1.2;
constexpr double ShrinkFactor = 0.8;
constexpr int Margin = 10;
constexpr int MinimumPictureWidth = 500;
constexpr int MinimumPictureHeight = 300;
constexpr bool keepAspect = true;

int Scaled(int size, double factor) { return static_cast<int>(size * factor); }

// The largest play field whose window fits the screen.
void MaximumField(int& maxWidth, int& maxHeight) {
    const ScreenMetrics m = TheHost().Metrics();
    maxWidth = m.screenWidth - 2 * m.fixedFrameWidth;
    maxHeight = m.screenHeight - m.fixedFrameHeight - (m.fixedFrameHeight + m.captionHeight) - toolbarHeight;
}

void MakeShadowMask() {
    const int width = playFieldWidth + ShadowMargin;
    AllocateImage(shadowMask, width, playFieldHeight + ShadowMargin, width, 8);
}

}  // namespace

StillSize LargestPictureSize() {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(maxWidth, maxHeight);
    return {std::max(maxWidth, playFieldWidth) - Margin, std::max(maxHeight, playFieldHeight) - Margin};
}

void MakePictureImage() {
    if (pictureImage.bits && pictureImage.width == pictureWidth && pictureImage.height == pictureHeight)
        return;
    AllocateImage(pictureImage, pictureWidth, pictureHeight, pictureWidth * 2, 16);
    PictureOutdated(theGame);
}

void UpdateSizeButtons() {
    Host& host = TheHost();
    const bool room = playFieldWidth > pictureWidth + Margin || playFieldHeight > pictureHeight + Margin;
    host.EnableButton(ShrinkWindowCommand, room);
    host.EnableButton(GrowPictureCommand, room);
    host.EnableButton(ShrinkPictureCommand, pictureWidth > MinimumPictureWidth || pictureHeight > MinimumPictureWidth);
    int maxWidth = 0, maxHeight = 0;
    MaximumField(maxWidth, maxHeight);
    host.EnableButton(GrowWindowCommand, !(playFieldWidth >= maxWidth && playFieldHeight >= maxHeight));
    UpdateWindowLimits();
}

void UpdateWindowLimits() {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(maxWidth, maxHeight);
    // As the two window-size buttons could size it; a field made larger before (on a screen that has
    // since shrunk) is not taken from the player.
    const int minWidth = pictureWidth + Margin, minHeight = pictureHeight + Margin;
    TheHost().SetPlayFieldLimits(minWidth, minHeight, std::max({maxWidth, minWidth, playFieldWidth}),
                                 std::max({maxHeight, minHeight, playFieldHeight}));
}

namespace {

// The outer size of the main window around a play field.
void OuterSize(const ScreenMetrics& m, int width, int height, int& outerWidth, int& outerHeight) {
    outerWidth = width + 2 * m.fixedFrameWidth;
    outerHeight = height + m.fixedFrameHeight + (m.fixedFrameHeight + m.captionHeight) + toolbarHeight;
}

// Everything that follows the play field's size, but the main window itself.
void ApplyPlayFieldSize(int width, int height) {
    // Selected groups are out of groupOrder: back with the others, so that they move with them.
    ReleaseSelection(theGame);
    Host& host = TheHost();
    playFieldWidth = width;
    playFieldHeight = height;
    const int oldLeft = pictureLeft, oldTop = pictureTop;
    CentrePicture();
    const int dx = pictureLeft - oldLeft, dy = pictureTop - oldTop;
    UpdateSizeButtons();
    MakeShadowMask();
    host.ResizePlayField(width, height);
    host.MoveLinkLabel(linkLabelLeft, 0, width - linkLabelLeft, toolbarHeight);
    display.Resize(width, height);

    if (!puzzle.groupOrder)
        return;
    for (int i = 0; i < puzzle.groupCount; ++i) {
        if (Piece* group = puzzle.groupOrder[i]) {
            group->MoveBy(dx, dy);
            group->KeepInField();
        }
    }
}

}  // namespace

void SetPlayFieldSize(int width, int height) {
    if (width == playFieldWidth && height == playFieldHeight)
        return;
    Host& host = TheHost();
    const ScreenMetrics m = host.Metrics();
    int outerWidth = 0, outerHeight = 0;
    OuterSize(m, width, height, outerWidth, outerHeight);
    int left = 0, top = 0;
    host.MainWindowPosition(left, top);
    // About the centre, but never past the screen's free area, so the whole window stays on it.
    left = std::max(m.screenLeft,
                    std::min(left + (playFieldWidth - width) / 2, m.screenLeft + m.screenWidth - outerWidth));
    top = std::max(m.screenTop,
                   std::min(top + (playFieldHeight - height) / 2, m.screenTop + m.screenHeight - outerHeight));

    // The field's new size comes first, so the window's own resize finds it already in place.
    playFieldWidth = width;
    playFieldHeight = height;
    host.MoveMainWindow(left, top, outerWidth, outerHeight);
    ApplyPlayFieldSize(width, height);
}

void FitPlayFieldToClient(int clientWidth, int clientHeight) {
    const int width = std::clamp(clientWidth, pictureWidth + Margin, MaximumFieldSide);
    const int height = std::clamp(clientHeight - toolbarHeight, pictureHeight + Margin, MaximumFieldSide);
    if (width != playFieldWidth || height != playFieldHeight)
        ApplyPlayFieldSize(width, height);
}

void SetPlayFieldSizeWithinLimits(int width, int height) {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(maxWidth, maxHeight);
    SetPlayFieldSize(std::max(std::min(width, maxWidth), pictureWidth + Margin),
                     std::max(std::min(height, maxHeight), pictureHeight + Margin));
}

void SetPictureSizeWithin(int width, int height) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    width = std::min(width, playFieldWidth - Margin);
    height = std::min(height, playFieldHeight - Margin);
    int w = width, h = (width * pictureHeight) / pictureWidth;
    if (h > height) {
        h = height;
        w = (height * pictureWidth) / pictureHeight;
    }
    if (w < MinimumPictureWidth && h < MinimumPictureHeight)
        return;  // smaller than the picture-size buttons ever make it
    SetPictureSize(w, h);
}

void GrowWindow() {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(maxWidth, maxHeight);
    SetPlayFieldSize(std::min(Scaled(playFieldWidth, GrowFactor), maxWidth),
                     std::min(Scaled(playFieldHeight, GrowFactor), maxHeight));
}

void ShrinkWindow() {
    SetPlayFieldSize(std::max(Scaled(playFieldWidth, ShrinkFactor), pictureWidth + Margin),
                     std::max(Scaled(playFieldHeight, ShrinkFactor), pictureHeight + Margin));
}

void GrowPicture() {
    SetPictureSize(std::min(Scaled(pictureWidth, GrowFactor), playFieldWidth - Margin),
                   std::min(Scaled(pictureHeight, GrowFactor), playFieldHeight - Margin));
}

void ShrinkPicture() {
    SetPictureSize(std::max(Scaled(pictureWidth, ShrinkFactor), MinimumPictureWidth),
                   std::max(Scaled(pictureHeight, ShrinkFactor), MinimumPictureHeight));
}

void SetPictureSize(int width, int height) {
    if (width == pictureWidth && height == pictureHeight)
        return;
    // Selected groups are out of groupOrder: back with the others, so that they are cut anew too.
    ReleaseSelection(theGame);
    const int oldWidth = pictureWidth, oldHeight = pictureHeight;
    pictureWidth = width;
    pictureHeight = height;
    CentrePicture();
    UpdateSizeButtons();
    MakePictureImage();
    if (!puzzle.groupOrder)
        return;

    // New masks are cut for upright copies of every piece, then laid back into the groups as they were.
    const int count = puzzle.cols * puzzle.rows;
    std::vector<std::unique_ptr<Piece>> copies(static_cast<std::size_t>(count));
    std::vector<Piece*> order(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < puzzle.groupCount; ++i) {
        for (Piece* p = puzzle.groupOrder[i]; p; p = p->next.get()) {
            auto copy = std::make_unique<Piece>();
            copy->record = std::make_unique<PieceRecord>();
            PieceRecord& r = *copy->record;
            const PieceRecord& old = *p->record;
            r.x = old.x;
            r.y = old.y;
            r.homeX = old.homeX;
            r.homeY = old.homeY;
            r.width = old.width;
            r.height = old.height;
            r.rotation = 0;
            r.index = old.index;
            std::copy(std::begin(old.sides), std::end(old.sides), std::begin(r.sides));
            std::copy(std::begin(old.corners), std::end(old.corners), std::begin(r.corners));
            r.mask = std::move(p->record->mask);
            r.tiles = std::move(p->record->tiles);
            const std::size_t index = static_cast<std::size_t>(old.index);
            order[index] = copy.get();
            copies[index] = std::move(copy);
        }
    }
    puzzle.cutter.MakeMasks(width, height, count, order.data());

    for (int i = 0; i < puzzle.groupCount; ++i) {
        Piece* head = puzzle.groupOrder[i];
        if (!head)
            continue;
        const int headX = head->record->x, headY = head->record->y, rotation = head->record->rotation;
        const int targetX = ((headX - playFieldWidth / 2) * width) / oldWidth;
        const int targetY = ((headY - playFieldHeight / 2) * height) / oldHeight;
        // The box grows from the first piece, so a group far right or below still gets its real box.
        bool first = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (Piece* p = head; p; p = p->next.get()) {
            PieceRecord& fresh = *copies[static_cast<std::size_t>(p->record->index)]->record;
            *p->record = std::move(fresh);
            const PieceRecord& r = *p->record;
            if (first || r.x < x0)
                x0 = r.x;
            if (first || r.y < y0)
                y0 = r.y;
            if (first || r.x + r.width - 1 > x1)
                x1 = r.x + r.width - 1;
            if (first || r.y + r.height - 1 > y1)
                y1 = r.y + r.height - 1;
            first = false;
        }
        head->boxX = x0;
        head->boxY = y0;
        head->boxWidth = x1 - x0 + 1;
        head->boxHeight = y1 - y0 + 1;
        while (head->record->rotation != rotation)
            head->Rotate();
        head->MoveBy(targetX + playFieldWidth / 2 - head->record->x, targetY + playFieldHeight / 2 - head->record->y);
        head->KeepInField();
    }
}

void FitPicture() {
    int width = pictureWidth, height = pictureHeight;
    const PictureSource* source = puzzle.pictureSource;
    const int nativeWidth = source ? source->width : 0;
    const int nativeHeight = source ? source->height : 0;
    // A picture that did not load has no aspect to follow: keep the size and go on with an empty picture.
    if (keepAspect && nativeWidth > 0 && nativeHeight > 0) {
        if (nativeWidth <= nativeHeight)
            width = (height * nativeWidth) / nativeHeight;
        else
            height = (width * nativeHeight) / nativeWidth;
    }
    if (width > playFieldWidth - Margin) {
        height = (height * (playFieldWidth - Margin)) / width;
        width = playFieldWidth - Margin;
    }
    if (height > playFieldHeight - Margin) {
        width = (width * (playFieldHeight - Margin)) / height;
        height = playFieldHeight - Margin;
    }
    pictureWidth = width;
    pictureHeight = height;
    CentrePicture();
    UpdateWindowLimits();
    MakePictureImage();
    puzzle.cutter.MakeMasks(pictureWidth, pictureHeight, puzzle.cols * puzzle.rows, puzzle.groupOrder);
}

}  // namespace tolvi
