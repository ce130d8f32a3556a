// Writes the seed corpus of the saved-puzzle reader: the built-in game started on the fake host and
// saved by the game's writer as dealt, joined into rows, as one finished group, unturned, and 2 x 2.
// Usage, as one line (from the repository root, after a build in build/; the game's layers highest first,
// then what the fake host plays and decodes with):
//   L=build/src/libtolvi_; g++ -std=c++20 -I src fuzz/make_saved_puzzle_seeds.cpp ${L}fake.a ${L}shell.a
//       ${L}dialogs.a ${L}play.a ${L}display.a ${L}puzzle.a ${L}pictures.a ${L}sound.a ${L}archive.a ${L}core.a
//       ${L}platform.a ${L}resources.a ${L}mixer.a ${L}video.a ${L}files.a ${L}metafile.a
//       $(pkg-config --libs libavformat libavcodec libswscale libswresample libavutil libwmf Qt6Svg Qt6Gui)
//       -lemf2svg -ljpeg -lz -o /tmp/make_seeds && /tmp/make_seeds fuzz/corpus/saved_puzzle_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "core/ImageOps.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

bool Write(Game& game, const std::string& path, const char* picture) {
    const Puzzle& puzzle = game.puzzle;
    Image preview;
    AllocateImage(preview, 200, 150, 400, 16);
    ScaleImage(&preview, game.display.BackBuffer());
    PuzzleStream stream(path, true);
    bool ok = WriteSavedStart(stream, picture, preview, puzzle.cols, puzzle.rows, puzzle.rotationAllowed != 0,
                              puzzle.clockShown != 0, puzzle.elapsedMs, puzzle.groupCount);
    for (int i = 0; ok && i < puzzle.groupCount; ++i)
        puzzle.groupOrder[i]->Save(stream, game.playFieldWidth, game.playFieldHeight);
    return stream.Close() && ok;
}

// Chains the pieces upright at their places in the picture: one group per row, or one for all.
void Join(Game& game, bool whole) {
    Puzzle& puzzle = game.puzzle;
    std::vector<Piece*> byIndex(static_cast<std::size_t>(puzzle.cols * puzzle.rows));
    for (int i = 0; i < puzzle.groupCount; ++i) {
        Piece* p = puzzle.groupOrder[i].release();  // owned by byIndex until linked again below
        while (p) {
            byIndex[static_cast<std::size_t>(p->record->index)] = p;
            p = p->next.release();  // unchained; linked again below
        }
    }
    int groups = 0;
    for (std::size_t i = 0; i < byIndex.size(); ++i) {
        Piece* p = byIndex[i];
        while (p->record->rotation != 0)
            p->Rotate();
        p->MoveBy(game.pictureLeft + p->record->homeX - p->record->x,
                  game.pictureTop + p->record->homeY - p->record->y);
        const bool first = whole ? i == 0 : i % static_cast<std::size_t>(puzzle.cols) == 0;
        if (first) {
            puzzle.groupOrder[groups++].reset(p);
            p->groupSize = 1;
        } else {
            Piece* head = puzzle.groupOrder[groups - 1].get();
            Piece* last = head;
            while (last->next)
                last = last->next.get();
            last->next.reset(p);
            p->groupSize = 0;
            ++head->groupSize;
        }
    }
    puzzle.groupCount = groups;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string folder = std::string(argv[1]) + "/";
    FakeHost host;
    const ShellWindow window;
    Game game(host, window);
    Puzzle& puzzle = game.puzzle;
    host.SetMessageHandler(HandlerFor(game));
    if (!Init(game))
        return 1;
    host.Tick();
    puzzle.clockShown = 1;
    puzzle.elapsedMs = 1234567;
    bool ok = Write(game, folder + "dealt.pzq", "/home/player/Pictures/Frog.jpg");
    Join(game, false);
    ok = Write(game, folder + "rows.pzq", "/home/player/Pictures/Lake.avi") && ok;
    Join(game, true);
    ok = Write(game, folder + "finished.pzq", "/media/usb/scene.zvk") && ok;

    NewGame(game, game.startupPuzzle.header);
    puzzle.rotationAllowed = 0;
    ok = Write(game, folder + "unturned.pzq", "pond.emf") && ok;
    PreparePieces(game, 2, 2);
    FitPicture(game);
    ok = Write(game, folder + "small.pzq", "a") && ok;
    Shutdown(game);
    std::printf("%s\n", ok ? "written" : "failed");
    return ok ? 0 : 1;
}
