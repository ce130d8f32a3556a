// The finish screen: the finished picture under a caption, the product's logo and the maker's logo,
// the two logos lit under the pointer and opening their web pages when clicked.
#include <algorithm>

#include "core/ImageOps.h"
#include "pictures/SceneCodes.h"
#include "pictures/SceneElement.h"
#include "platform/Host.h"
#include "play/Clock.h"
#include "play/FinishAddresses.h"
#include "play/Game.h"
#include "play/PlayFrame.h"
#include "play/PlayHandler.h"
#include "play/PlaySwitches.h"
#include "puzzle/Piece.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

namespace {

// FinishHandler answers the finish screen's messages, working out a FinishLayout anew for each one
// because the logos change size when lit. A timer message composes the whole frame from back to
// front and presents it; mouse moves light or dim the logos, and clicks go to the magnifier before
// the logos. The sizes and drawing helpers accept a null element, which then takes no room and is
// not drawn.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    // The borders are outside: x = 100 with a width of 50 holds 101 to 149. An element without a
    // size therefore holds no point and cannot be lit or clicked.
    bool StrictlyHolds(int px, int py) const { return x < px && px < x + width && y < py && py < y + height; }
};

int Width(const SceneElement* e) { return e ? e->PictureWidth() : 0; }
int Height(const SceneElement* e) { return e ? e->PictureHeight() : 0; }

// Where the three pictures go, from the sizes of their current frames.
struct FinishLayout {
    FinishLayout(const Puzzle& p, int playFieldWidth, int playFieldHeight) {
        const int wM = Width(p.finishMake), hM = Height(p.finishMake);
        const int wL = Width(p.finishTitle), hL = Height(p.finishTitle);
        const int wB = Width(p.finishMaker), hB = Height(p.finishMaker);
        // The panel is as wide as the wider of the two pictures: 200 and 300 in a field of 1000
        // give a panel of 300 at x = 350.
        panelWidth = std::max(wM, wL);
        panelX = (playFieldWidth - panelWidth) / 2;
        // The upper picture is drawn at y = 10, so this leaves 10 pixels under it: a height of 40
        // ends at 50 and the logo starts at 60.
        logoY = hM + 20;
        logo = {(playFieldWidth - wL) / 2, logoY, wL, hL};
        // Set 10 pixels in from the right and bottom edges: 120 x 40 in a field of 800 x 600 goes
        // to (670, 550).
        maker = {playFieldWidth - 10 - wB, playFieldHeight - 10 - hB, wB, hB};
    }
    int panelWidth, panelX, logoY;
    Rect logo, maker;
};

void DrawElement(SceneElement* element, Image& image, int x, int y) {
    if (element)
        element->DrawAt(image, x, y);
}

void Highlight(SceneElement* element, bool lit) {
    if (element)
        element->Command(CommandFaze, lit ? 1 : 0);
}

}  // namespace

LParam FinishHandler(Game& game, std::uint32_t message, WParam wParam, LParam) {
    Puzzle& puzzle = game.puzzle;
    Magnifier& magnifier = puzzle.magnifier;
    const int playFieldWidth = game.playFieldWidth, playFieldHeight = game.playFieldHeight;
    const int x = static_cast<int>(game.mouseX), y = static_cast<int>(game.mouseY);
    const FinishLayout layout(puzzle, playFieldWidth, playFieldHeight);
    switch (message) {
    case MsgTimer: {
        // For a complete puzzle this adds no play time, so the clock stands still while the frames
        // go on.
        UpdateClock(game);
        Display& display = game.display;
        Image* back = display.BackBuffer();
        AdvancePicture(game, FrameKind::Tick);
        puzzle.joinFlash.AdvanceJoinFlash(back->width, back->height);
        // The finish screen is drawn whole: its logos light up and change size under the pointer.
        display.MarkAllDamaged();
        // The field is redrawn everywhere before the darkening, which works on what the buffer
        // holds and would otherwise add up from frame to frame.
        DrawPlayField(game, back, Ground::Background, Everywhere);
        const int hL = layout.logo.height;
        // The dark panel reaches 10 pixels past the pictures at the sides and below. It comes
        // before them, or they would be darkened too.
        DarkenRect(back, layout.panelX - 10, 0, layout.panelX + layout.panelWidth + 10, layout.logoY + hL + 10);
        DrawElement(puzzle.finishMake, *back, layout.panelX, 10);
        DrawElement(puzzle.finishTitle, *back, layout.panelX, layout.logoY);
        DarkenRect(back, layout.maker.x - 10, layout.maker.y - 10, playFieldWidth, playFieldHeight);
        DrawElement(puzzle.finishMaker, *back, layout.maker.x, layout.maker.y);
        // Drawn last, the magnifier lies over the logos and has the finished frame under it to
        // read.
        magnifier.Draw(back);
        display.Present(*game.host);
        break;
    }
    case MsgMouseMove:
        magnifier.FollowMouse(x, y);
        // Both logos are told their state with every move, so the one the pointer has left goes
        // dark again.
        Highlight(puzzle.finishTitle, layout.logo.StrictlyHolds(x, y));
        Highlight(puzzle.finishMaker, layout.maker.StrictlyHolds(x, y));
        break;
    case MsgLeftButtonDown:
        // The magnifier is asked first: where it covers a logo, a click drags it and opens no
        // page.
        if (magnifier.HitTest(x, y))
            magnifier.BeginDrag(x, y);
        else if (layout.logo.StrictlyHolds(x, y))
            game.host->OpenAddress(ProductAddress);
        else if (layout.maker.StrictlyHolds(x, y))
            game.host->OpenAddress(MakerHomeAddress);
        break;
    case MsgLeftButtonUp: magnifier.EndDrag(); break;
    case MsgRightButtonDown:
        if (magnifier.HitTest(x, y))
            magnifier.OpenMenu(*game.host, x, y);
        break;
    case MsgKeyDown:
        // The preview is left alone while pieces are selected or a selection rectangle is being
        // drawn.
        if (wParam == 'V' && puzzle.selectionCount == 0 && !puzzle.rubberBand)
            TogglePreview(game);
        break;
    case MsgKeyUp:
        // These two act on release, so a key held down switches once and not with every repeat.
        if (wParam == 'P')
            ToggleAnimation(game);
        else if (wParam == 'S')
            ToggleSound(game);
        break;
    default: break;
    }
    return 0;
}

}  // namespace tolvi
