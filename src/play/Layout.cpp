// Board layout: play-field and picture sizes, kept consistent with the windows, the images and the pieces.
#include "play/Layout.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/PlayGlobals.h"
#include "play/Selection.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// Keeps the play field, the picture centred in it, the window around it and the pieces at sizes
// that fit one another. The size commands work out a wanted size, cut it to the limits and pass it
// to SetPlayFieldSize or SetPictureSize, which return at once when nothing changes. A new field
// size shifts the groups along with the picture; a new picture size cuts the masks again and
// scales the groups' places about the field's centre. FitPicture takes the loaded picture's own
// aspect and cuts the masks without moving any group.
constexpr double GrowFactor = 1.2;
constexpr double ShrinkFactor = 0.8;
// The field is kept at least this many pixels larger than the picture on each axis, which leaves 5
// on either side once the picture is centred.
constexpr int Margin = 10;
constexpr int MinimumPictureWidth = 500;
constexpr int MinimumPictureHeight = 300;
constexpr bool KeepAspect = true;

// The cast drops the fraction: 501 * 0.8 gives 400.
int Scaled(int size, double factor) { return static_cast<int>(size * factor); }

// The largest play field whose window fits the screen.
void MaximumField(Host& host, int& maxWidth, int& maxHeight) {
    // The inverse of OuterSize, so a change to one must be made in the other. With a 1920 x 1080
    // screen, frames of 3 and a caption of 20, the field may be 1914 x 1032.
    const ScreenMetrics m = host.Metrics();
    maxWidth = m.screenWidth - 2 * m.fixedFrameWidth;
    maxHeight = m.screenHeight - m.fixedFrameHeight - (m.fixedFrameHeight + m.captionHeight) - ToolbarHeight;
}

void MakeShadowMask(Game& game) {
    const int width = game.playFieldWidth + ShadowMargin;
    AllocateImage(game.shadowMask, width, game.playFieldHeight + ShadowMargin, width, 8);
}

}  // namespace

StillSize LargestPictureSize(Host& host, int fieldWidth, int fieldHeight) {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(host, maxWidth, maxHeight);
    // A field already larger than the screen allows counts as it is, so the result is never
    // smaller than what fits the present field.
    return {std::max(maxWidth, fieldWidth) - Margin, std::max(maxHeight, fieldHeight) - Margin};
}

void CentrePicture(Game& game) {
    game.pictureLeft = (game.playFieldWidth - game.pictureWidth) / 2;
    game.pictureTop = (game.playFieldHeight - game.pictureHeight) / 2;
}

void MakePictureImage(Game& game) {
    // An image of the right size is kept, and with it the mark that its frame is current; only a
    // newly allocated one is reported outdated.
    if (game.pictureImage.bits && game.pictureImage.width == game.pictureWidth &&
        game.pictureImage.height == game.pictureHeight)
        return;
    AllocateImage(game.pictureImage, game.pictureWidth, game.pictureHeight, game.pictureWidth * 2, 16);
    PictureOutdated(game);
}

void UpdateSizeButtons(const Game& game) {
    Host& host = *game.host;
    // Room on one axis is enough: a 640 x 480 picture in an 800 x 600 field leaves both buttons
    // enabled.
    const bool room =
        game.playFieldWidth > game.pictureWidth + Margin || game.playFieldHeight > game.pictureHeight + Margin;
    host.EnableButton(ShrinkWindowCommand, room);
    host.EnableButton(GrowPictureCommand, room);
    host.EnableButton(ShrinkPictureCommand,
                      game.pictureWidth > MinimumPictureWidth || game.pictureHeight > MinimumPictureWidth);
    int maxWidth = 0, maxHeight = 0;
    MaximumField(*game.host, maxWidth, maxHeight);
    // Growing stays possible until both sides have reached the screen's limit, since GrowWindow
    // cuts each side on its own.
    host.EnableButton(GrowWindowCommand, !(game.playFieldWidth >= maxWidth && game.playFieldHeight >= maxHeight));
    UpdateWindowLimits(game);
}

void UpdateWindowLimits(const Game& game) {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(*game.host, maxWidth, maxHeight);
    // As the two window-size buttons could size it; a field made larger before (on a screen that has
    // since shrunk) is not taken from the player.
    const int minWidth = game.pictureWidth + Margin, minHeight = game.pictureHeight + Margin;
    // Taking the largest of the three keeps the maximum from falling below the minimum, even when
    // the picture and its margin are larger than the screen allows.
    game.host->SetPlayFieldLimits(minWidth, minHeight, std::max({maxWidth, minWidth, game.playFieldWidth}),
                                  std::max({maxHeight, minHeight, game.playFieldHeight}));
}

namespace {

// The outer size of the main window around a play field.
void OuterSize(const ScreenMetrics& m, int width, int height, int& outerWidth, int& outerHeight) {
    outerWidth = width + 2 * m.fixedFrameWidth;
    outerHeight = height + m.fixedFrameHeight + (m.fixedFrameHeight + m.captionHeight) + ToolbarHeight;
}

// Everything that follows the play field's size, but the main window itself.
void ApplyPlayFieldSize(Game& game, int width, int height) {
    // Selected groups are out of groupOrder: back with the others, so that they move with them.
    ReleaseSelection(game);
    Host& host = *game.host;
    game.playFieldWidth = width;
    game.playFieldHeight = height;
    // The old corner must be read before CentrePicture replaces it. It still belongs to the
    // earlier field even when SetPlayFieldSize has already stored the new width and height.
    const int oldLeft = game.pictureLeft, oldTop = game.pictureTop;
    CentrePicture(game);
    // Groups move by as much as the picture's corner, so they keep their place relative to it.
    // Widening the field from 800 to 960 around a 640 picture takes the corner from 80 to 160, so
    // dx is 80.
    const int dx = game.pictureLeft - oldLeft, dy = game.pictureTop - oldTop;
    UpdateSizeButtons(game);
    MakeShadowMask(game);
    host.ResizePlayField(width, height);
    host.MoveLinkLabel(game.linkLabelLeft, 0, width - game.linkLabelLeft, ToolbarHeight);
    game.display.Resize(host, width, height);

    if (game.puzzle.groupOrder.empty())
        return;
    for (int i = 0; i < game.puzzle.groupCount; ++i) {
        if (Piece* group = game.puzzle.groupOrder[i].get()) {
            group->MoveBy(dx, dy);
            // Needed after the shift, because a smaller field can leave a group beyond its edge.
            group->KeepInField(game.playFieldWidth, game.playFieldHeight);
        }
    }
}

}  // namespace

void SetPlayFieldSize(Game& game, int width, int height) {
    if (width == game.playFieldWidth && height == game.playFieldHeight)
        return;
    Host& host = *game.host;
    const ScreenMetrics m = host.Metrics();
    int outerWidth = 0, outerHeight = 0;
    OuterSize(m, width, height, outerWidth, outerHeight);
    int left = 0, top = 0;
    host.MainWindowPosition(left, top);
    // About the centre, but never past the screen's free area, so the whole window stays on it.
    left = std::max(m.screenLeft,
                    std::min(left + (game.playFieldWidth - width) / 2, m.screenLeft + m.screenWidth - outerWidth));
    // The outer max is applied last and wins: a window taller than the screen starts at the
    // screen's top edge and runs off the bottom, so its caption stays in reach.
    top = std::max(m.screenTop,
                   std::min(top + (game.playFieldHeight - height) / 2, m.screenTop + m.screenHeight - outerHeight));

    // The field's new size comes first, so the window's own resize finds it already in place.
    game.playFieldWidth = width;
    game.playFieldHeight = height;
    host.MoveMainWindow(left, top, outerWidth, outerHeight);
    // Called directly, since the size stored above makes FitPlayFieldToClient see no difference
    // when the window reports that same size.
    ApplyPlayFieldSize(game, width, height);
}

void FitPlayFieldToClient(Game& game, int clientWidth, int clientHeight) {
    // The window already has its size here, so only the field follows. The clamp needs the picture
    // plus its margin to be no larger than MaximumFieldSide.
    const int width = std::clamp(clientWidth, game.pictureWidth + Margin, MaximumFieldSide);
    // The client area includes the toolbar strip: a client height of 622 gives a field 600 high.
    const int height = std::clamp(clientHeight - ToolbarHeight, game.pictureHeight + Margin, MaximumFieldSide);
    if (width != game.playFieldWidth || height != game.playFieldHeight)
        ApplyPlayFieldSize(game, width, height);
}

void SetPlayFieldSizeWithinLimits(Game& game, int width, int height) {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(*game.host, maxWidth, maxHeight);
    // The screen's limit is applied first and the picture's need second, so the picture wins where
    // the two conflict.
    SetPlayFieldSize(game, std::max(std::min(width, maxWidth), game.pictureWidth + Margin),
                     std::max(std::min(height, maxHeight), game.pictureHeight + Margin));
}

void SetPictureSizeWithin(Game& game, int width, int height) {
    // Both sides serve as divisors below.
    if (game.pictureWidth <= 0 || game.pictureHeight <= 0)
        return;
    width = std::min(width, game.playFieldWidth - Margin);
    height = std::min(height, game.playFieldHeight - Margin);
    // The full width is tried first, then the full height if that is too tall. Asking for 1000 x
    // 590 with a 640 x 480 picture in an 800 x 600 field first gives 790 x 592, then 786 x 590.
    int w = width, h = (width * game.pictureHeight) / game.pictureWidth;
    if (h > height) {
        h = height;
        w = (height * game.pictureWidth) / game.pictureHeight;
    }
    // Refused only when both sides are too small; a long narrow picture may have one side below
    // its minimum.
    if (w < MinimumPictureWidth && h < MinimumPictureHeight)
        return;  // smaller than the picture-size buttons ever make it
    SetPictureSize(game, w, h);
}

void GrowWindow(Game& game) {
    int maxWidth = 0, maxHeight = 0;
    MaximumField(*game.host, maxWidth, maxHeight);
    // Each side stops at its own limit, so one may still grow after the other has reached the
    // screen's edge.
    SetPlayFieldSize(game, std::min(Scaled(game.playFieldWidth, GrowFactor), maxWidth),
                     std::min(Scaled(game.playFieldHeight, GrowFactor), maxHeight));
}

void ShrinkWindow(Game& game) {
    SetPlayFieldSize(game, std::max(Scaled(game.playFieldWidth, ShrinkFactor), game.pictureWidth + Margin),
                     std::max(Scaled(game.playFieldHeight, ShrinkFactor), game.pictureHeight + Margin));
}

void GrowPicture(Game& game) {
    SetPictureSize(game, std::min(Scaled(game.pictureWidth, GrowFactor), game.playFieldWidth - Margin),
                   std::min(Scaled(game.pictureHeight, GrowFactor), game.playFieldHeight - Margin));
}

void ShrinkPicture(Game& game) {
    SetPictureSize(game, std::max(Scaled(game.pictureWidth, ShrinkFactor), MinimumPictureWidth),
                   std::max(Scaled(game.pictureHeight, ShrinkFactor), MinimumPictureHeight));
}

void SetPictureSize(Game& game, int width, int height) {
    if (width == game.pictureWidth && height == game.pictureHeight)
        return;
    Puzzle& puzzle = game.puzzle;
    // Selected groups are out of groupOrder: back with the others, so that they are cut anew too.
    ReleaseSelection(game);
    // The old size is kept for scaling the groups' places further down.
    const int oldWidth = game.pictureWidth, oldHeight = game.pictureHeight;
    game.pictureWidth = width;
    game.pictureHeight = height;
    CentrePicture(game);
    UpdateSizeButtons(game);
    MakePictureImage(game);
    if (puzzle.groupOrder.empty())
        return;

    // New masks are cut for upright copies of every piece, then laid back into the groups as they were.
    const int count = puzzle.cols * puzzle.rows;
    std::vector<std::unique_ptr<Piece>> copies(static_cast<std::size_t>(count));
    // Ordered by piece index, whatever group a piece is in. The pointers stay valid when the
    // owning copies move into their vector, and an index found in no group stays null.
    std::vector<Piece*> order(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < puzzle.groupCount; ++i) {
        for (Piece* p = puzzle.groupOrder[i].get(); p; p = p->next.get()) {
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
            // Mask and tiles are moved, not copied, so the piece's own record must not be drawn
            // from until its fresh record is put back below.
            r.mask = std::move(p->record->mask);
            r.tiles = std::move(p->record->tiles);
            const std::size_t index = static_cast<std::size_t>(old.index);
            order[index] = copy.get();
            copies[index] = std::move(copy);
        }
    }
    puzzle.cutter.MakeMasks(width, height, count, order.data());

    for (int i = 0; i < puzzle.groupCount; ++i) {
        Piece* head = puzzle.groupOrder[i].get();
        if (!head)
            continue;
        // Read now, because the loop below overwrites the head's record with an upright one.
        const int headX = head->record->x, headY = head->record->y, rotation = head->record->rotation;
        // The head's distance from the field's centre is scaled with the picture. In an 800 wide
        // field, a head at 200 is -200 from the centre; growing from 640 to 768 makes that -240,
        // so it goes to 160.
        const int targetX = ((headX - game.playFieldWidth / 2) * width) / oldWidth;
        const int targetY = ((headY - game.playFieldHeight / 2) * height) / oldHeight;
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
        // x1 and y1 are the last pixels covered, hence the added one: a piece at 10 with width 5
        // ends at 14.
        head->boxWidth = x1 - x0 + 1;
        head->boxHeight = y1 - y0 + 1;
        // The fresh records are upright, so the whole group is turned from its head until the
        // earlier rotation is back.
        while (head->record->rotation != rotation)
            head->Rotate();
        // The distance is taken from where the head lies after the turns, so this must follow
        // them.
        head->MoveBy(targetX + game.playFieldWidth / 2 - head->record->x,
                     targetY + game.playFieldHeight / 2 - head->record->y);
        head->KeepInField(game.playFieldWidth, game.playFieldHeight);
    }
}

void FitPicture(Game& game) {
    int width = game.pictureWidth, height = game.pictureHeight;
    const PictureSource* source = game.puzzle.pictureSource.get();
    const int nativeWidth = source ? source->width : 0;
    const int nativeHeight = source ? source->height : 0;
    // A picture that did not load has no aspect to follow: keep the size and go on with an empty picture.
    if (KeepAspect && nativeWidth > 0 && nativeHeight > 0) {
        // The longer native side keeps its present length and the other follows. From 640 x 480, a
        // 1600 x 1000 source gives 640 x 400 and a 300 x 400 source gives 360 x 480.
        if (nativeWidth <= nativeHeight)
            width = (height * nativeWidth) / nativeHeight;
        else
            height = (width * nativeHeight) / nativeWidth;
    }
    if (width > game.playFieldWidth - Margin) {
        // The height is worked out while width still holds the old value; swapping these two lines
        // would lose the aspect.
        height = (height * (game.playFieldWidth - Margin)) / width;
        width = game.playFieldWidth - Margin;
    }
    // Tested after the width has been cut, on the resulting height. In an 800 x 600 field, 790 x
    // 592 becomes 787 x 590.
    if (height > game.playFieldHeight - Margin) {
        width = (width * (game.playFieldHeight - Margin)) / height;
        height = game.playFieldHeight - Margin;
    }
    game.pictureWidth = width;
    game.pictureHeight = height;
    CentrePicture(game);
    UpdateWindowLimits(game);
    MakePictureImage(game);
    // The masks are cut for groupOrder itself, with cols * rows as the count, without the upright
    // copies and turning back that SetPictureSize needs for joined groups. This happens even when
    // the size has not changed.
    game.puzzle.cutter.MakeMasks(game.pictureWidth, game.pictureHeight, game.puzzle.cols * game.puzzle.rows,
                                 game.puzzle.groupOrder);
}

}  // namespace tolvi
