// The large-puzzle benchmarks' program and puzzles.
#include "LargePuzzle.h"

#include "platform/fake/SharedGame.h"
#include "play/Layout.h"
#include "shell/Shell.h"

namespace tolvi {

FakeHost& StartOnField(int width, int height) {
    static FakeHost host;
    static bool started = false;
    SetHost(&host);
    if (!started) {
        host.SetMessageHandler(HandlerFor(theGame));
        host.codePage1251 = false;
        host.metrics = {3, 3, 19, 3840, 2200};
        started = Init(theGame);
    }
    SetPlayFieldSize(theGame, width, height);
    return host;
}

std::string BuiltInPicture() { return programDirectory + std::string(startupPuzzle.header.PictureName()); }

NewPuzzleSettings SquarePuzzle(int side) {
    NewPuzzleSettings settings;
    settings.picturePath = BuiltInPicture();
    settings.cols = side;
    settings.rows = side;
    return settings;
}

}  // namespace tolvi
