// The play handler: the play field's mouse and key messages while a puzzle runs, and its frame.
#include <cstdlib>
#include <utility>

#include "platform/Host.h"
#include "play/Assembly.h"
#include "play/PlayFrame.h"
#include "play/PlayGlobals.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "puzzle/Puzzle.h"
#include "shell/Globals.h"

namespace tolvi {

namespace {

// Every mouse handler reads the position of the last mouse move, not its own message's.
int MouseX() { return static_cast<int>(mouseX); }
int MouseY() { return static_cast<int>(mouseY); }

bool StrictlyInside(const std::int32_t* rect, int x, int y) {
    return rect[0] < x && x < rect[2] && rect[1] < y && y < rect[3];
}

// The topmost group shown under (x, y), the top group first: the visible piece is the one taken; -1 for none.
int GroupAt(Piece* const* groups, int count, int x, int y) {
    for (int i = 0; i < count; ++i)
        if (GroupShown(groups[i]) && groups[i]->HitTest(x, y))
            return i;
    return -1;
}

// Wheel distance short of a notch, kept for the next turn of the wheel.
int wheelRest = 0;

// The mouse changed what the field shows: a frame at the screen's next refresh rather than at the next
// tick, so that the pieces keep up with the pointer.
void ShowChange() { TheHost().RequestRedraw(); }

}  // namespace

void Puzzle::TurnTopGroupAtMouse(bool clockwise) {
    // Three quarter turns about the same point are exactly one back.
    for (int turns = clockwise ? 1 : 3; turns > 0; --turns)
        groupOrder[0]->RotateAbout(MouseX(), MouseY());
    JoinCheck();
}

void Puzzle::FitTopGroup() {
    if (!groupOrder || groupCount <= 0)
        return;
    const Piece* top = groupOrder[0];
    if (top->boxHeight > playFieldHeight || top->boxWidth > playFieldWidth)
        TurnTopGroupAtMouse();
    groupOrder[0]->KeepInField();
}

LParam Puzzle::PlayHandler(std::uint32_t message, WParam wParam, LParam lParam) {
    if (finishShown)
        return FinishHandler(message, wParam, lParam);
    const int x = MouseX();
    const int y = MouseY();
    const bool selecting = selectionCount > 0 || rubberBand;
    switch (message) {
    case MsgTimer: DrawFrame(FrameKind::Tick); break;

    case MsgRedraw: DrawFrame(FrameKind::InBetween); break;

    case MsgLeftButtonDown:
        if (!groupOrder || flightActive || rubberBand)
            break;
        lastMouseX = x;
        lastMouseY = y;
        if (selectionCount != 0) {
            if (StrictlyInside(selectionRect, x, y)) {
                selectionDrag = 1;
                TheHost().SetCursor(CursorId::Move);
            } else {
                ReleaseSelection();
                ShowChange();
            }
        }
        if (selectionDrag)
            break;
        // The magnifier lies above everything and takes the press before any piece.
        if (magnifier.HitTest(x, y)) {
            magnifier.BeginDrag(x, y);
            break;
        }
        if (const int i = GroupAt(groupOrder, groupCount, x, y); i >= 0) {
            RaiseGroup(i);
            dragging = 1;
            if (i > 0)
                ShowChange();
        }
        break;

    case MsgMouseMove:
        if (!groupOrder || flightActive)
            break;
        if (rubberBand) {
            if (selectionRect[2] != x || selectionRect[3] != y)
                ShowChange();
            selectionRect[2] = x;
            selectionRect[3] = y;
            break;
        }
        if (selectionDrag) {
            int dx = x - lastMouseX;
            int dy = y - lastMouseY;
            // A move that would push the rectangle out of the field is refused as a whole.
            if (selectionRect[0] + dx < 0 || selectionRect[1] + dy < 0 || selectionRect[2] + dx > playFieldWidth ||
                selectionRect[3] + dy > playFieldHeight)
                dx = dy = 0;
            selectionRect[0] += dx;
            selectionRect[1] += dy;
            selectionRect[2] += dx;
            selectionRect[3] += dy;
            for (int k = 0; k < selectionCount; ++k)
                selection[k]->MoveBy(dx, dy);
            if (dx != 0 || dy != 0)
                ShowChange();
            lastMouseX = x;
            lastMouseY = y;
            break;
        }
        if (dragging && groupCount > 0) {
            const int groupsBefore = groupCount;
            groupOrder[0]->MoveBy(x - lastMouseX, y - lastMouseY);
            JoinCheck();
            if (x != lastMouseX || y != lastMouseY || groupCount != groupsBefore)
                ShowChange();
        }
        lastMouseX = x;
        lastMouseY = y;
        {
            const std::int32_t glassX = magnifier.x, glassY = magnifier.y;
            magnifier.FollowMouse(x, y);
            if (magnifier.x != glassX || magnifier.y != glassY)
                ShowChange();
        }
        break;

    case MsgLeftButtonUp:
        // Carrying a selection goes on after the release, until the selection is released.
        dragging = 0;
        magnifier.EndDrag();
        break;

    case MsgRightButtonDown:
        // The zoom menu works even before the first puzzle is built.
        if (magnifier.HitTest(x, y)) {
            magnifier.OpenMenu(x, y);
            break;
        }
        if (!groupOrder || flightActive)
            break;
        // Whatever follows shows: a selection laid out or released, a group raised or turned, or the
        // start of a rectangle.
        ShowChange();
        if (selectionCount > 0) {
            if (StrictlyInside(selectionRect, x, y))
                ArrangeSelection();
            ReleaseSelection();
        }
        lastMouseX = x;
        lastMouseY = y;
        if (const int i = GroupAt(groupOrder, groupCount, x, y); i >= 0) {
            RaiseGroup(i);
            if (rotationAllowed)
                TurnTopGroupAtMouse((wParam & MouseKeyShift) == 0);  // with Shift the other way
            return 0;
        }
        rubberBand = 1;
        selectionRect[0] = selectionRect[2] = x;
        selectionRect[1] = selectionRect[3] = y;
        break;

    case MsgMouseWheel: {
        if (!groupOrder || flightActive || selecting || magnifier.HitTest(x, y))
            break;
        // A notch turns a quarter; the finer steps of a touchpad add up to one, and turning the other way
        // forgets what was left over.
        const int distance = WheelDistance(wParam);
        if ((distance < 0) != (wheelRest < 0))
            wheelRest = 0;
        wheelRest += distance;
        const int turns = wheelRest / WheelNotch;
        wheelRest %= WheelNotch;
        if (turns == 0)
            break;
        if (const int i = GroupAt(groupOrder, groupCount, x, y); i >= 0) {
            RaiseGroup(i);
            ShowChange();
            // Wheel up turns clockwise, down counter-clockwise.
            for (int k = 0; rotationAllowed && k < std::abs(turns); ++k)
                TurnTopGroupAtMouse(turns > 0);
        }
        break;
    }

    case MsgRightButtonUp:
        if (!groupOrder)
            break;
        if (rubberBand) {
            ShowChange();  // the selected groups stand out, or the empty rectangle goes
            selectionRect[2] = x;
            selectionRect[3] = y;
            if (selectionRect[0] > selectionRect[2])
                std::swap(selectionRect[0], selectionRect[2]);
            if (selectionRect[1] > selectionRect[3])
                std::swap(selectionRect[1], selectionRect[3]);
            SelectInRect();
        }
        rubberBand = 0;
        break;

    case MsgKeyDown:
        if (wParam == 'V' && !selecting)
            TogglePreview();
        break;

    case MsgKeyUp:
        if (selecting || !groupOrder)
            break;
        switch (wParam) {
        case 'A':
            if (autoAssembling) {
                autoAssembling = false;  // stops at the next arrival
            } else if (!flightActive) {
                if (edgesOnly)
                    ToggleEdgeFilter();  // the assembly joins every piece
                SetToolbarBusy(0);
                autoAssembling = true;
                AddPenalty(3);
                TheHost().PostMessage(MsgKeyUp, 'J', 0);
            }
            break;
        case 'J':
            if (flightActive)
                break;
            flightActive = true;
            if (!JoinNeighbour())
                flightActive = false;
            else
                AddPenalty(2);
            break;
        case 'D': SpreadOut(); break;
        case 'E': ToggleEdgeFilter(); break;
        case 'G': GatherEdges(); break;
        case 'P': ToggleAnimation(); break;
        case 'R':
            if (flightActive || !rotationAllowed || groupCount <= 0)
                break;
            while (groupOrder[0]->record->rotation != 0) {
                AddPenalty(1);
                groupOrder[0]->Rotate();
            }
            FitTopGroup();
            break;
        case 'S': ToggleSound(); break;
        default: break;
        }
        break;

    default: break;
    }
    return 0;
}

void Puzzle::ResetPlayState() {
    // Selected groups are out of groupOrder: dropped here, they would outlive the puzzle.
    ReleaseSelection();
    ViewHandler = &Puzzle::PlayHandler;
}

}  // namespace tolvi
