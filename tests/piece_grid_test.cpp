// The grid worked out for a piece count and a picture's shape, the dialog's offered counts and its easy
// joining, on pictures made here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/NewPuzzleDialog.h"
#include "play/NewPuzzle.h"
#include "png_test_support.h"
#include "puzzle/PieceGrid.h"
#include "started_game.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

constexpr int MinSide = NewPuzzleSettings::MinGrid;
constexpr int MaxSide = NewPuzzleSettings::MaxGrid;

TEST(PieceGrid, TheGridForACountFollowsThePicturesShape) {
    struct Case {
        int count, width, height, cols, rows;
    };
    for (const Case c : {Case{300, 640, 480, 20, 15}, Case{300, 480, 640, 15, 20}, Case{1000, 1600, 900, 42, 24},
                         Case{1000, 900, 1600, 24, 42}, Case{500, 300, 400, 19, 26}, Case{100, 500, 500, 10, 10},
                         Case{24, 3000, 2000, 6, 4}, Case{5000, 4000, 3000, 82, 61},
                         // The limits: a long panorama keeps two rows; the largest count takes the largest grid.
                         Case{24, 1000, 100, 12, 2}, Case{10000, 1920, 1080, 100, 100},
                         // A picture without a size is taken as square.
                         Case{48, 0, 0, 7, 7}}) {
        const PieceGrid grid = GridForPieceCount(c.count, c.width, c.height, MinSide, MaxSide);
        EXPECT_EQ(grid.cols, c.cols) << c.count << " of " << c.width << " x " << c.height;
        EXPECT_EQ(grid.rows, c.rows) << c.count << " of " << c.width << " x " << c.height;
    }
}

TEST(PieceGrid, EveryOfferedCountIsMetClosely_WithNearlySquarePieces) {
    struct Shape {
        int width, height;
    };
    for (const Shape s : {Shape{4, 3}, Shape{3, 4}, Shape{16, 9}, Shape{9, 16}, Shape{1, 1}, Shape{2, 3}, Shape{3, 2}})
        for (const int count : OfferedPieceCounts) {
            SCOPED_TRACE(::testing::Message() << count << " of " << s.width << " x " << s.height);
            const PieceGrid grid = GridForPieceCount(count, s.width, s.height, MinSide, MaxSide);
            ASSERT_GE(grid.cols, MinSide);
            ASSERT_GE(grid.rows, MinSide);
            ASSERT_LE(grid.cols, MaxSide);
            ASSERT_LE(grid.rows, MaxSide);
            EXPECT_LE(std::abs(grid.cols * grid.rows - count), count / 10);
            // A piece's width over its height; only the largest count is held to the grid's limits.
            const double pieceShape =
                static_cast<double>(s.width) * grid.rows / (static_cast<double>(s.height) * grid.cols);
            if (count < 10000) {
                EXPECT_GT(pieceShape, 0.8);
                EXPECT_LT(pieceShape, 1.25);
            }
        }
}

class PieceCountDialogTest : public StartedGame {
protected:
    // A picture of plain grey written as a PNG of the given size.
    std::string Picture(const std::string& name, int width, int height) {
        const std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height * 3, 128);
        const std::string path = folder.File(name);
        WriteBytes(path, pngtest::MakePng(pngtest::Spec(width, height, PNG_COLOR_TYPE_RGB, 8, grey)));
        return path;
    }

    TempFolder folder;
};

TEST_F(PieceCountDialogTest, ACountChosenIsWorkedOutAgainForEveryPictureUntilTheGridIsSetByHand) {
    const std::string wide = Picture("wide.png", 400, 300), tall = Picture("tall.png", 300, 400);
    NewPuzzleDialog dialog(game);
    const NewPuzzleSettings& s = dialog.Settings();
    ASSERT_TRUE(dialog.ChoosePicture(wide));
    dialog.ChoosePieceCount(1000);
    EXPECT_EQ(s.pieceCount, 1000);
    EXPECT_EQ(s.cols, 37);
    EXPECT_EQ(s.rows, 27);
    ASSERT_TRUE(dialog.ChoosePicture(tall));
    EXPECT_EQ(s.cols, 27);
    EXPECT_EQ(s.rows, 37);
    EXPECT_EQ(dialog.PieceCountText(), "999 pieces");
    // The preview is cut as the puzzle will be: its width to height is the tall picture's.
    EXPECT_EQ(dialog.Preview().width, NewPuzzleDialog::PreviewHeight * 3 / 4);

    dialog.SetRows(30);  // by hand: the count is no longer the player's choice
    EXPECT_EQ(s.pieceCount, 0);
    ASSERT_TRUE(dialog.ChoosePicture(wide));
    EXPECT_EQ(s.cols, 27);
    EXPECT_EQ(s.rows, 30);
    dialog.ChoosePieceCount(10000);
    EXPECT_EQ(s.cols, 100);
    EXPECT_EQ(s.rows, 100);
}

TEST_F(PieceCountDialogTest, EasyJoiningIsTheDialogsChoiceForThePuzzleItStarts) {
    const std::string path = Picture("grey.png", 320, 240);
    for (const bool easy : {true, false, true}) {
        NewPuzzleDialog dialog(game);
        EXPECT_EQ(dialog.Settings().easyJoining, !easy);  // the last dialog's choice, kept for the run
        ASSERT_TRUE(dialog.ChoosePicture(path));
        dialog.SetEasyJoining(easy);
        ASSERT_TRUE(dialog.Start());
        dialog.StartAccepted();
        EXPECT_EQ(game.puzzle.joinTolerance, easy ? EasyJoinTolerance : DefaultJoinTolerance);
    }
}

}  // namespace
