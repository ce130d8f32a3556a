// A game's saved content, written into memory.
#include "SavedContent.h"

#include "core/ByteWriter.h"
#include "core/Image.h"
#include "pictures/PictureSource.h"
#include "puzzle/Piece.h"
#include "puzzle/SavedPuzzle.h"

using namespace tolvi;

std::vector<std::uint8_t> SavedContent(const Game& game) {
    const Puzzle& puzzle = game.puzzle;
    MemoryWriter writer;
    Image preview;
    // A row is 400 bytes: 200 pixels of two bytes each.
    AllocateImage(preview, 200, 150, 400, 16);
    WriteSavedStart(writer, puzzle.pictureSource->fileName, preview, puzzle.cols, puzzle.rows, true, false, 0,
                    puzzle.groupCount);
    FreeImage(preview);
    // Groups follow in groupOrder, the top one first, and their number has to match the groupCount
    // already written by WriteSavedStart, which precedes them.
    for (int i = 0; i < puzzle.groupCount; ++i)
        puzzle.groupOrder[i]->Save(writer, game.playFieldWidth, game.playFieldHeight);
    return writer.content;
}
