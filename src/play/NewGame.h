// Starting a puzzle from its header: pieces cut, picture loaded and fitted, pieces shuffled and dealt.
#pragma once

#include <memory>
#include <string_view>

#include "puzzle/PuzzleHeader.h"

namespace tolvi {

struct Game;
class PictureSource;

// Drops the old pieces and cuts cols x rows new ones (outlines only, no masks yet).
void PreparePieces(Game& game, int cols, int rows);
// Sets up and starts the puzzle the header describes; always 1.
int NewGame(Game& game, const PuzzleHeader& header);
// The same set-up on a picture loaded beforehand (the header's pictureName is not used): `picture`
// replaces the puzzle's picture source, and the background bitmap is read from `backgroundPath` (a
// full path) unless it is empty. Always 1.
int NewGameWithPicture(Game& game, const PuzzleHeader& header, std::unique_ptr<PictureSource> picture,
                       std::string_view backgroundPath);

}  // namespace tolvi
