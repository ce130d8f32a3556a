// The program started once per run on the fake host.
#include "StartedGame.h"

#include "core/Random.h"
#include "platform/Messages.h"
#include "platform/fake/SharedGame.h"
#include "play/NewGame.h"
#include "puzzle/Piece.h"
#include "shell/Shell.h"

namespace tolvi {

FakeHost& StartedGame() {
    static FakeHost host;
    static bool started = false;
    SetHost(&host);
    if (!started) {
        host.SetMessageHandler(HandlerFor(theGame));
        host.metrics = {3, 3, 19, 2560, 1440};
        started = Init(theGame);
    }
    return host;
}

void NewBenchGame(int fieldWidth, int fieldHeight, int pictureW, int pictureH, int cols, int rows, std::uint32_t seed) {
    PuzzleHeader header = startupPuzzle.header;
    header.cols = cols;
    header.rows = rows;
    header.fieldWidth = fieldWidth;
    header.fieldHeight = fieldHeight;
    header.pictureWidth = pictureW;
    header.pictureHeight = pictureH;
    header.clockShown = 0;
    theGame.random.Seed(seed);
    NewGame(theGame, header);
}

void GrabTopGroupAt(FakeHost& host, int left, int top, int& x, int& y) {
    Piece* group = puzzle.groupOrder[0].get();
    group->MoveBy(left - group->record->x, top - group->record->y);
    x = 0, y = 0;
    for (int dy = 0; dy < group->record->height && !x; ++dy)
        for (int dx = 0; dx < group->record->width && !x; ++dx)
            if (group->HitTest(left + dx, top + dy)) {
                x = left + dx;
                y = top + dy;
            }
    host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(x, y));
    host.Send(WindowId::PlayField, MsgLeftButtonDown, 0, PackPoint(x, y));
}

}  // namespace tolvi
