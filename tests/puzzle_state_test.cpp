// The game object before any puzzle: construction defaults, first-time set-up, the idle handler and
// the sizing of the neighbour bit set.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/Messages.h"
#include "play/Game.h"
#include "play/PlayHandler.h"
#include "puzzle/Puzzle.h"
#include "puzzle/StartupPuzzle.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

// A fresh puzzle already counts 4 groups, matching its 2 x 2 grid, while groupOrder is empty. In
// this state groupCount therefore says nothing about how many entries groupOrder can be indexed
// by; empty and view are what tell that no puzzle is loaded.
TEST(PuzzleState, FreshPuzzleIsEmptyWithTwoByTwoGridAndIdle) {
    const Puzzle puzzle;
    EXPECT_EQ(puzzle.cols, 2);
    EXPECT_EQ(puzzle.rows, 2);
    EXPECT_EQ(puzzle.groupCount, 4);
    EXPECT_TRUE(puzzle.groupOrder.empty());
    EXPECT_TRUE(puzzle.selection.empty());
    EXPECT_EQ(puzzle.selectionCount, 0);
    EXPECT_TRUE(puzzle.neighbourBits.empty());
    EXPECT_EQ(puzzle.pictureSource.get(), nullptr);
    EXPECT_EQ(puzzle.finishArchive, nullptr);
    EXPECT_TRUE(puzzle.view == Puzzle::View::Idle);
    EXPECT_EQ(puzzle.empty, 1);
    EXPECT_EQ(puzzle.active, 0);
    EXPECT_EQ(puzzle.backgroundSolid, 1u);
    EXPECT_EQ(puzzle.backgroundTiled, 1u);
    EXPECT_EQ(puzzle.soundCounter, 0);
    EXPECT_EQ(puzzle.rotationAllowed, 1);
    EXPECT_EQ(puzzle.animationPlaying, 1);
    EXPECT_EQ(puzzle.soundOn, 1);
    EXPECT_EQ(puzzle.rubberBand, 0);
    EXPECT_EQ(puzzle.selectionDrag, 0);
    EXPECT_EQ(puzzle.nameText[0], '\0');
}

TEST(PuzzleState, NameTextIsCutToItsArray) {
    const Puzzle shortName("frog");
    EXPECT_STREQ(shortName.nameText, "frog");

    // 37 characters go in and 15 come out: "a name much lon" fills indexes 0 to 14, and index 15
    // has to stay the terminator for strlen and the text's readers to stop inside the array.
    const Puzzle longName("a name much longer than sixteen bytes");
    EXPECT_EQ(longName.nameText[15], '\0');
    EXPECT_EQ(std::strlen(longName.nameText), 15u);
    EXPECT_EQ(std::memcmp(longName.nameText, "a name much lon", 15), 0);
}

TEST(PuzzleState, AnIdleViewIgnoresEveryMessage) {
    Game game;
    const Puzzle& puzzle = game.puzzle;
    const std::uint32_t messages[] = {MsgTimer, MsgKeyDown, MsgKeyUp, MsgLeftButtonDown, MsgMouseMove};
    // The same key and point go with each message, and the result must be 0. The checks after the
    // loop then show that the whole run left no trace, such as a drag begun by the button message
    // and carried on by the mouse move.
    for (const std::uint32_t message : messages) {
        EXPECT_EQ(ViewMessage(game, message, 'V', PackPoint(10, 20)), 0);
    }
    EXPECT_TRUE(puzzle.view == Puzzle::View::Idle);
    EXPECT_EQ(puzzle.empty, 1);
    EXPECT_EQ(puzzle.active, 0);
    EXPECT_EQ(puzzle.dragging, 0);
    EXPECT_TRUE(puzzle.groupOrder.empty());
}

TEST(PuzzleState, FirstTimeInitSetsShapeVariationsAndHidesTheMagnifier) {
    SoundSystem sounds;
    Puzzle puzzle;
    // Raised beforehand, so that the 0 expected below has to come from FirstTimeInit and cannot be
    // a value left by the constructor.
    puzzle.magnifierShown = true;
    puzzle.FirstTimeInit(sounds);
    EXPECT_EQ(puzzle.nodeVariation, 100);
    EXPECT_EQ(puzzle.knobVariation, 100);
    EXPECT_EQ(puzzle.magnifierShown, 0);
    // The rest stays as constructed: still no puzzle.
    EXPECT_EQ(puzzle.empty, 1);
    EXPECT_TRUE(puzzle.view == Puzzle::View::Idle);
}

// The count is the number of pieces divided by 32, rounded up. 4 x 8 = 32 pieces still fit in 1
// word, 3 x 11 = 33 need 2, and 5 x 13 = 65 need 3.
TEST(PuzzleState, NeighbourBitsHaveOneWordPerThirtyTwoPieces) {
    const struct {
        std::int32_t cols, rows;
        std::size_t words;
    } cases[] = {
        {1, 1, 1}, {2, 2, 1}, {4, 8, 1}, {3, 11, 2}, {7, 7, 2}, {8, 8, 2}, {5, 13, 3}, {32, 32, 32},
    };
    for (const auto& c : cases) {
        Puzzle puzzle;
        puzzle.cols = c.cols;
        puzzle.rows = c.rows;
        EXPECT_EQ(puzzle.NeighbourWordCount(), c.words) << c.cols << " x " << c.rows;
        ASSERT_TRUE(puzzle.AllocateNeighbourBits());
        ASSERT_FALSE(puzzle.neighbourBits.empty());
        // The last word is the one holding piece cols x rows - 1.
        const std::int32_t last = c.cols * c.rows - 1;
        // Pieces are numbered from 0. With 33 pieces the last is 32, and 32 / 32 = 1 is the index
        // of the second word, so a count rounded down would leave that piece without a bit.
        EXPECT_EQ(static_cast<std::size_t>(last / 32), c.words - 1);
        for (std::size_t i = 0; i < c.words; ++i) {
            EXPECT_EQ(puzzle.neighbourBits[i], 0u);
        }
        // Sets the last piece's own bit, for 33 pieces bit 0 of word 1, so the highest word is
        // written to as well as counted.
        puzzle.neighbourBits[c.words - 1] |= 1u << (last % 32);
    }
}

TEST(PuzzleState, NeighbourBitsFollowANewGrid) {
    Puzzle puzzle;
    ASSERT_TRUE(puzzle.AllocateNeighbourBits());
    // Dirties the single word of the 2 x 2 grid. If the second allocation kept old contents, these
    // bits would show up as neighbours in the new grid.
    puzzle.neighbourBits[0] = 0xFFFFFFFFu;
    puzzle.cols = 10;
    puzzle.rows = 10;
    ASSERT_TRUE(puzzle.AllocateNeighbourBits());
    // 10 x 10 = 100 pieces: three words hold 96, so a fourth is needed.
    EXPECT_EQ(puzzle.NeighbourWordCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(puzzle.neighbourBits[i], 0u);
    }
}

TEST(PuzzleState, GridWithoutPiecesGetsNoNeighbourBits) {
    // The pair -3, -3 is there because its product is +9: testing only cols x rows for being
    // positive would accept it and give 1 word. Each side has to be checked by itself.
    const struct { std::int32_t cols, rows; } cases[] = {{0, 5}, {5, 0}, {-1, 4}, {-3, -3}};
    for (const auto& c : cases) {
        Puzzle puzzle;
        // Allocates for the valid 2 x 2 grid first, so the final check shows that a refused
        // allocation also drops the bits held before.
        ASSERT_TRUE(puzzle.AllocateNeighbourBits());
        puzzle.cols = c.cols;
        puzzle.rows = c.rows;
        EXPECT_EQ(puzzle.NeighbourWordCount(), 0u) << c.cols << " x " << c.rows;
        EXPECT_FALSE(puzzle.AllocateNeighbourBits());
        EXPECT_TRUE(puzzle.neighbourBits.empty());
    }
}

TEST(PuzzleState, NeighbourWordCountOfAHugeGridDoesNotOverflow) {
    // A grid read from a damaged file: cols x rows + 31 is past the 32-bit range.
    Puzzle puzzle;
    puzzle.cols = 65536;
    puzzle.rows = 65536;
    // 65536 x 65536 is 2^32 pieces, and divided by 32 that is 2^27 words. In 32 bits the product
    // would wrap to 0 and the grid would seem to have no pieces.
    EXPECT_EQ(puzzle.NeighbourWordCount(), std::size_t{1} << 27);
    puzzle.cols = 0x7FFFFFFF;
    puzzle.rows = 1;
    // Here the product fits but adding 31 for the rounding does not: 0x7FFFFFFF + 31 = 0x8000001E,
    // which divided by 32 gives 0x4000000. The widening has to come before the sum, not after it.
    EXPECT_EQ(puzzle.NeighbourWordCount(), std::size_t{0x4000000});
}

TEST(StartupPuzzle, StartsWithoutFilesAndWithAZeroHeader) {
    const StartupPuzzle startup;
    EXPECT_EQ(startup.filesWritten, 0u);
    EXPECT_EQ(startup.header.cols, 0);
    EXPECT_EQ(startup.header.PictureName(), "");
    EXPECT_EQ(startup.header.BackgroundName(), "");
}
