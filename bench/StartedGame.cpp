// A game started on a fake host of its own.
#include "StartedGame.h"

#include "core/Random.h"
#include "platform/Messages.h"
#include "play/NewGame.h"
#include "puzzle/Piece.h"
#include "shell/Shell.h"

namespace tolvi {

std::unique_ptr<BenchGame> StartedGame() {
    auto bench = std::make_unique<BenchGame>();
    bench->host.SetMessageHandler(HandlerFor(bench->game));
    bench->host.metrics = {3, 3, 19, 2560, 1440};
    Init(bench->game);
    return bench;
}

void NewBenchGame(Game& game, int fieldWidth, int fieldHeight, int pictureW, int pictureH, int cols, int rows,
                  std::uint32_t seed) {
    // The header is a copy, so the startup puzzle keeps its own values and a later call begins
    // from them again.
    PuzzleHeader header = game.startupPuzzle.header;
    header.cols = cols;
    header.rows = rows;
    header.fieldWidth = fieldWidth;
    header.fieldHeight = fieldHeight;
    header.pictureWidth = pictureW;
    header.pictureHeight = pictureH;
    header.clockShown = 0;
    // Seeded just before the new game, so the same seed gives the same draws however many were
    // taken earlier.
    game.random.Seed(seed);
    NewGame(game, header);
}

void GrabTopGroupAt(BenchGame& bench, int left, int top, int& x, int& y) {
    Piece* group = bench.game.puzzle.groupOrder[0].get();
    // MoveBy takes a distance: a piece at x 100 bound for 960 moves by 860.
    group->MoveBy(left - group->record->x, top - group->record->y);
    // x is also the search's end mark: both loops run while it is 0, so the hit has to lie at a
    // nonzero x.
    x = 0, y = 0;
    for (int dy = 0; dy < group->record->height && !x; ++dy)
        for (int dx = 0; dx < group->record->width && !x; ++dx)
            if (group->HitTest(left + dx, top + dy)) {
                x = left + dx;
                y = top + dy;
            }
    bench.host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(x, y));
    bench.host.Send(WindowId::PlayField, MsgLeftButtonDown, 0, PackPoint(x, y));
}

}  // namespace tolvi
