// The play handler: what the play field's messages do while a puzzle runs.
#include "play/PlayFrame.h"
#include "puzzle/Puzzle.h"

LParam Puzzle::PlayHandler(std::uint32_t message, WParam, LParam) {
    if (message == MsgTimer)
        DrawFrame();
    return 0;
}

void Puzzle::ResetPlayState() {
    selectionCount = 0;
    rubberBand = 0;
    selectionDrag = 0;
    ViewHandler = &Puzzle::PlayHandler;
}
