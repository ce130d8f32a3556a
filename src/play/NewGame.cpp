// New game: the header's settings, the play field, the pieces, the picture, then shuffle and deal in
// the generator's fixed order of draws.
#include "play/NewGame.h"

#include <string>
#include <utility>

#include "core/Random.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Assembly.h"
#include "play/Game.h"
#include "play/GameWindow.h"
#include "play/Layout.h"
#include "play/PlayGlobals.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"

namespace tolvi {

void PreparePieces(Game& game, int cols, int rows) {
    Puzzle& puzzle = game.puzzle;
    // Selected groups are out of groupOrder: put them back so that they are destroyed with the others
    // and no selection outlives its array. A flight, an assembly or a drag ends with the pieces it moves.
    ReleaseSelection(game);
    CancelAssembly(game);
    EndSorting(game);
    puzzle.dragging = false;
    PictureOutdated(game);  // the new pieces' picture is drawn by the next frame
    puzzle.DestroyGroups();
    puzzle.cols = cols;
    puzzle.rows = rows;
    puzzle.groupCount = cols * rows;
    puzzle.AllocateNeighbourBits();
    puzzle.selection.resize(static_cast<std::size_t>(puzzle.groupCount));
    puzzle.groupOrder = puzzle.cutter.CutShapes(game.random, puzzle.nodeVariation, puzzle.knobVariation, cols, rows);
}

namespace {

// Every step of a new game; the picture is either loaded here from the program's folder or, when
// `loaded` is given, taken as it is; the background bitmap is the header's in the program's folder
// unless a path is given.
int StartGame(Game& game, const PuzzleHeader& header, std::unique_ptr<PictureSource> loaded,
              std::string_view backgroundPath) {
    Puzzle& puzzle = game.puzzle;
    Host& host = *game.host;
    host.SetCursor(CursorId::Busy);
    puzzle.cols = header.cols;
    puzzle.rows = header.rows;
    puzzle.backgroundColour = header.backgroundColour;
    puzzle.knobVariation = header.knobVariation;
    puzzle.nodeVariation = header.nodeVariation;
    game.pictureWidth = header.pictureWidth;
    game.pictureHeight = header.pictureHeight;
    puzzle.backgroundSolid = header.backgroundSolid;
    puzzle.soundOn = header.soundOn;
    puzzle.rotationAllowed = header.rotationAllowed;
    puzzle.clockShown = header.clockShown;
    puzzle.backgroundTiled = header.backgroundTiled;
    puzzle.joinTolerance = DefaultJoinTolerance;  // a header knows only the game's own rule

    SetPlayFieldSize(game, header.fieldWidth, header.fieldHeight);
    PreparePieces(game, header.cols, header.rows);
    const std::string background = backgroundPath.empty() ? game.programDirectory + std::string(header.BackgroundName())
                                                          : std::string(backgroundPath);
    puzzle.background.LoadBackground(background.c_str());

    if (loaded) {
        puzzle.pictureSource = std::move(loaded);
    } else {
        if (!puzzle.pictureSource)
            puzzle.pictureSource = std::make_unique<PictureSource>();
        const std::string picturePath = game.programDirectory + std::string(header.PictureName());
        puzzle.pictureSource->LoadPicture(
            {*game.host, game.soundSystem, LargestPictureSize(*game.host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            picturePath.c_str(), puzzle.soundCounter, puzzle.animationPlaying != 0);
    }
    host.SetLinkLabelText(header.Title());
    FitPicture(game);
    puzzle.pictureSource->LoadOverlay(header.OverlayType());

    const int n = puzzle.groupCount;
    for (int i = 0; i < n; ++i)
        std::swap(puzzle.groupOrder[i], puzzle.groupOrder[game.random.Next() % n]);
    for (int i = 0; i < n; ++i) {
        Piece* p = puzzle.groupOrder[i].get();
        const int turn = game.random.Next() & 3;  // drawn even when turning is off, so positions stay the same
        if (puzzle.rotationAllowed)
            while (p->record->rotation != turn)
                p->Rotate();
        const int x = ((i % puzzle.cols) * game.playFieldWidth) / puzzle.cols + (game.random.Next() * 4) / 32767;
        p->record->x = x;
        p->boxX = x;
        const int y = ((i / puzzle.cols) * game.playFieldHeight) / puzzle.rows + (game.random.Next() * 4) / 32767;
        p->record->y = y;
        p->boxY = y;
    }

    host.EnableButton(SaveCommand, true);
    puzzle.active = true;
    host.ShowToolbar(SecondToolbar, true);
    host.ShowToolbar(ThirdToolbar, true);
    host.ShowToolbar(FourthToolbar, true);
    host.ShowToolbar(LanguageToolbar, true);
    host.SetCursor(CursorId::Normal);
    puzzle.view = Puzzle::View::Play;
    puzzle.empty = false;
    return 1;
}

}  // namespace

int NewGame(Game& game, const PuzzleHeader& header) { return StartGame(game, header, nullptr, {}); }

int NewGameWithPicture(Game& game, const PuzzleHeader& header, std::unique_ptr<PictureSource> picture,
                       std::string_view backgroundPath) {
    return StartGame(game, header, std::move(picture), backgroundPath);
}

}  // namespace tolvi
