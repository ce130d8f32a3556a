// The large-puzzle benchmarks' game and puzzles.
#include "LargePuzzle.h"

#include "play/Layout.h"
#include "shell/Shell.h"

namespace tolvi {

std::unique_ptr<BenchGame> StartOnField(int width, int height) {
    auto bench = std::make_unique<BenchGame>();
    // The handler and the 3840 x 2200 screen are set before Init, so the game starts on a screen
    // that holds a 3840 x 2160 field with 40 rows to spare.
    bench->host.SetMessageHandler(HandlerFor(bench->game));
    bench->host.codePage1251 = false;
    bench->host.metrics = {3, 3, 19, 3840, 2200};
    Init(bench->game);
    SetPlayFieldSize(bench->game, width, height);
    return bench;
}

std::string BuiltInPicture(const Game& game) {
    // Nothing is put between the two parts, so programDirectory has to end in its own separator.
    return game.programDirectory + std::string(game.startupPuzzle.header.PictureName());
}

NewPuzzleSettings SquarePuzzle(const Game& game, int side) {
    NewPuzzleSettings settings;
    settings.picturePath = BuiltInPicture(game);
    settings.cols = side;
    settings.rows = side;
    return settings;
}

}  // namespace tolvi
