// The play handler: the play field's mouse and key messages while a puzzle runs, and its frame.
#include "play/PlayHandler.h"

#include <cstdlib>
#include <utility>

#include "platform/Host.h"
#include "play/Assembly.h"
#include "play/Game.h"
#include "play/Join.h"
#include "play/PlayFrame.h"
#include "play/PlaySwitches.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

namespace {

// Every mouse handler reads the position of the last mouse move, not its own message's.
int MouseX(const Game& game) { return static_cast<int>(game.mouseX); }
int MouseY(const Game& game) { return static_cast<int>(game.mouseY); }

bool StrictlyInside(const std::int32_t* rect, int x, int y) {
    return rect[0] < x && x < rect[2] && rect[1] < y && y < rect[3];
}

// The topmost group shown under (x, y), the top group first: the visible piece is the one taken; -1 for none.
int GroupAt(const Game& game, int x, int y) {
    const std::vector<std::unique_ptr<Piece>>& groups = game.puzzle.groupOrder;
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        if (GroupShown(game, groups[i].get()) && groups[i]->HitTest(x, y))
            return i;
    return -1;
}

// The mouse changed what the field shows: a frame at the screen's next refresh rather than at the next
// tick, so that the pieces keep up with the pointer.
void ShowChange(Game& game) { game.host->RequestRedraw(); }

}  // namespace

void TurnTopGroupAtMouse(Game& game, bool clockwise) {
    // Three quarter turns about the same point are exactly one back.
    for (int turns = clockwise ? 1 : 3; turns > 0; --turns)
        game.puzzle.groupOrder[0]->RotateAbout(MouseX(game), MouseY(game));
    JoinCheck(game);
}

void FitTopGroup(Game& game) {
    Puzzle& puzzle = game.puzzle;
    if (puzzle.groupOrder.empty() || puzzle.groupCount <= 0)
        return;
    const Piece* top = puzzle.groupOrder[0].get();
    if (top->boxHeight > game.playFieldHeight || top->boxWidth > game.playFieldWidth)
        TurnTopGroupAtMouse(game);
    puzzle.groupOrder[0]->KeepInField(game.playFieldWidth, game.playFieldHeight);
}

LParam ViewMessage(Game& game, std::uint32_t message, WParam wParam, LParam lParam) {
    return game.puzzle.view == Puzzle::View::Play ? PlayHandler(game, message, wParam, lParam) : 0;
}

LParam PlayHandler(Game& game, std::uint32_t message, WParam wParam, LParam lParam) {
    if (game.finishShown)
        return FinishHandler(game, message, wParam, lParam);
    Puzzle& puzzle = game.puzzle;
    const int x = MouseX(game);
    const int y = MouseY(game);
    const bool selecting = puzzle.selectionCount > 0 || puzzle.rubberBand;
    switch (message) {
    case MsgTimer: DrawFrame(game, FrameKind::Tick); break;

    case MsgRedraw: DrawFrame(game, FrameKind::InBetween); break;

    case MsgLeftButtonDown:
        if (puzzle.groupOrder.empty() || game.flightActive || puzzle.rubberBand)
            break;
        puzzle.lastMouseX = x;
        puzzle.lastMouseY = y;
        if (puzzle.selectionCount != 0) {
            if (StrictlyInside(puzzle.selectionRect, x, y)) {
                puzzle.selectionDrag = true;
                game.host->SetCursor(CursorId::Move);
            } else {
                ReleaseSelection(game);
                ShowChange(game);
            }
        }
        if (puzzle.selectionDrag)
            break;
        // The magnifier lies above everything and takes the press before any piece.
        if (puzzle.magnifier.HitTest(x, y)) {
            puzzle.magnifier.BeginDrag(x, y);
            break;
        }
        if (const int i = GroupAt(game, x, y); i >= 0) {
            RaiseGroup(game, i);
            puzzle.dragging = true;
            if (i > 0)
                ShowChange(game);
        }
        break;

    case MsgMouseMove:
        if (puzzle.groupOrder.empty() || game.flightActive)
            break;
        if (puzzle.rubberBand) {
            if (puzzle.selectionRect[2] != x || puzzle.selectionRect[3] != y)
                ShowChange(game);
            puzzle.selectionRect[2] = x;
            puzzle.selectionRect[3] = y;
            break;
        }
        if (puzzle.selectionDrag) {
            int dx = x - puzzle.lastMouseX;
            int dy = y - puzzle.lastMouseY;
            // A move that would push the rectangle out of the field is refused as a whole.
            if (puzzle.selectionRect[0] + dx < 0 || puzzle.selectionRect[1] + dy < 0 ||
                puzzle.selectionRect[2] + dx > game.playFieldWidth ||
                puzzle.selectionRect[3] + dy > game.playFieldHeight)
                dx = dy = 0;
            puzzle.selectionRect[0] += dx;
            puzzle.selectionRect[1] += dy;
            puzzle.selectionRect[2] += dx;
            puzzle.selectionRect[3] += dy;
            for (int k = 0; k < puzzle.selectionCount; ++k)
                puzzle.selection[k]->MoveBy(dx, dy);
            if (dx != 0 || dy != 0)
                ShowChange(game);
            puzzle.lastMouseX = x;
            puzzle.lastMouseY = y;
            break;
        }
        if (puzzle.dragging && puzzle.groupCount > 0) {
            const int groupsBefore = puzzle.groupCount;
            puzzle.groupOrder[0]->MoveBy(x - puzzle.lastMouseX, y - puzzle.lastMouseY);
            JoinCheck(game);
            if (x != puzzle.lastMouseX || y != puzzle.lastMouseY || puzzle.groupCount != groupsBefore)
                ShowChange(game);
        }
        puzzle.lastMouseX = x;
        puzzle.lastMouseY = y;
        {
            const std::int32_t glassX = puzzle.magnifier.x, glassY = puzzle.magnifier.y;
            puzzle.magnifier.FollowMouse(x, y);
            if (puzzle.magnifier.x != glassX || puzzle.magnifier.y != glassY)
                ShowChange(game);
        }
        break;

    case MsgLeftButtonUp:
        // Carrying a selection goes on after the release, until the selection is released.
        puzzle.dragging = false;
        puzzle.magnifier.EndDrag();
        break;

    case MsgRightButtonDown:
        // The zoom menu works even before the first puzzle is built.
        if (puzzle.magnifier.HitTest(x, y)) {
            puzzle.magnifier.OpenMenu(*game.host, x, y);
            break;
        }
        if (puzzle.groupOrder.empty() || game.flightActive)
            break;
        // Whatever follows shows: a selection laid out or released, a group raised or turned, or the
        // start of a rectangle.
        ShowChange(game);
        if (puzzle.selectionCount > 0) {
            if (StrictlyInside(puzzle.selectionRect, x, y))
                puzzle.ArrangeSelection();
            ReleaseSelection(game);
        }
        puzzle.lastMouseX = x;
        puzzle.lastMouseY = y;
        if (const int i = GroupAt(game, x, y); i >= 0) {
            RaiseGroup(game, i);
            if (puzzle.rotationAllowed)
                TurnTopGroupAtMouse(game, (wParam & MouseKeyShift) == 0);  // with Shift the other way
            return 0;
        }
        puzzle.rubberBand = true;
        puzzle.selectionRect[0] = puzzle.selectionRect[2] = x;
        puzzle.selectionRect[1] = puzzle.selectionRect[3] = y;
        break;

    case MsgMouseWheel: {
        if (puzzle.groupOrder.empty() || game.flightActive || selecting || puzzle.magnifier.HitTest(x, y))
            break;
        // A notch turns a quarter; the finer steps of a touchpad add up to one, and turning the other way
        // forgets what was left over.
        const int distance = WheelDistance(wParam);
        if ((distance < 0) != (game.wheelRest < 0))
            game.wheelRest = 0;
        game.wheelRest += distance;
        const int turns = game.wheelRest / WheelNotch;
        game.wheelRest %= WheelNotch;
        if (turns == 0)
            break;
        if (const int i = GroupAt(game, x, y); i >= 0) {
            RaiseGroup(game, i);
            ShowChange(game);
            // Wheel up turns clockwise, down counter-clockwise.
            for (int k = 0; puzzle.rotationAllowed && k < std::abs(turns); ++k)
                TurnTopGroupAtMouse(game, turns > 0);
        }
        break;
    }

    case MsgRightButtonUp:
        if (puzzle.groupOrder.empty())
            break;
        if (puzzle.rubberBand) {
            ShowChange(game);  // the selected groups stand out, or the empty rectangle goes
            puzzle.selectionRect[2] = x;
            puzzle.selectionRect[3] = y;
            if (puzzle.selectionRect[0] > puzzle.selectionRect[2])
                std::swap(puzzle.selectionRect[0], puzzle.selectionRect[2]);
            if (puzzle.selectionRect[1] > puzzle.selectionRect[3])
                std::swap(puzzle.selectionRect[1], puzzle.selectionRect[3]);
            SelectInRect(game);
        }
        puzzle.rubberBand = false;
        break;

    case MsgKeyDown:
        if (wParam == 'V' && !selecting)
            TogglePreview(game);
        break;

    case MsgKeyUp:
        if (selecting || puzzle.groupOrder.empty())
            break;
        switch (wParam) {
        case 'A':
            if (game.autoAssembling) {
                game.autoAssembling = false;  // stops at the next arrival
            } else if (!game.flightActive) {
                if (game.edgesOnly)
                    ToggleEdgeFilter(game);  // the assembly joins every piece
                SetToolbarBusy(*game.host, false);
                game.autoAssembling = true;
                AddPenalty(puzzle, 3);
                game.host->PostMessage(MsgKeyUp, 'J', 0);
            }
            break;
        case 'J':
            if (game.flightActive)
                break;
            game.flightActive = true;
            if (!JoinNeighbour(game))
                game.flightActive = false;
            else
                AddPenalty(puzzle, 2);
            break;
        case 'D': SpreadOut(game); break;
        case 'E': ToggleEdgeFilter(game); break;
        case 'G': GatherEdges(game); break;
        case 'P': ToggleAnimation(game); break;
        case 'R':
            if (game.flightActive || !puzzle.rotationAllowed || puzzle.groupCount <= 0)
                break;
            while (puzzle.groupOrder[0]->record->rotation != 0) {
                AddPenalty(puzzle, 1);
                puzzle.groupOrder[0]->Rotate();
            }
            FitTopGroup(game);
            break;
        case 'S': ToggleSound(game); break;
        default: break;
        }
        break;

    default: break;
    }
    return 0;
}

void ResetPlayState(Game& game) {
    // Selected groups are out of groupOrder: dropped here, they would outlive the puzzle.
    ReleaseSelection(game);
    game.puzzle.view = Puzzle::View::Play;
}

}  // namespace tolvi
