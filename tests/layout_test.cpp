// Board layout and new game through the fake host: the deal, the size commands with their limits and
// buttons, and pieces keeping their places when the sizes change.
#include <gtest/gtest.h>

#include "core/Random.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "puzzle/Piece.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

// Gives each test a started game on a fake host. Tests that want a known deal seed the random
// source and call NewGame with Header(); the others work on the puzzle Init leaves, an 800 x 600
// field with a 640 x 480 picture. Size commands are called directly, and their results are read
// back from the game and from what the host recorded.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        // The fake screen is 1024 x 768; the largest field expected in the grow test follows from
        // these numbers.
        host.metrics = {3, 3, 19, 1024, 768};
        ASSERT_TRUE(Init(game));
    }

    // A header for a picture that is not there: the game goes on with an empty picture.
    static PuzzleHeader Header(int cols, int rows, bool turning) {
        PuzzleHeader header;
        header.fieldWidth = 800;
        header.fieldHeight = 600;
        header.pictureWidth = 640;
        header.pictureHeight = 480;
        header.cols = cols;
        header.rows = rows;
        header.rotationAllowed = turning ? 1 : 0;
        header.SetPictureName("no such picture.jpg");
        return header;
    }

    // Top left corners in group order, not sorted: two lists compare equal only if the groups also
    // kept their order.
    std::vector<std::pair<int, int>> Positions() const {
        std::vector<std::pair<int, int>> positions;
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            positions.emplace_back(game.puzzle.groupOrder[i]->record->x, game.puzzle.groupOrder[i]->record->y);
        return positions;
    }

    FakeHost host;  // before the game, so it outlives it
    ShellWindow window;
    Game game{host, window};
};

TEST_F(LayoutTest, DealLaysPiecesOnACellGridOverTheField) {
    game.random.Seed(1234);
    NewGame(game, Header(7, 7, true));
    ASSERT_EQ(game.puzzle.groupCount, 49);
    // Column starts are i * 800 / 7 rounded down, for example 3 * 800 / 7 = 342.
    const int columns[] = {0, 114, 228, 342, 457, 571, 685};
    for (int i = 0; i < game.puzzle.groupCount; ++i) {
        const PieceRecord& r = *game.puzzle.groupOrder[i]->record;
        // A piece may lie 0 to 4 pixels past its cell's corner. Group 8 is in column 1, row 1, so
        // its x is 114 to 118 and its y 85 to 89.
        EXPECT_GE(r.x - columns[i % 7], 0) << i;
        EXPECT_LE(r.x - columns[i % 7], 4) << i;
        // Multiplying before dividing keeps the rounding from adding up: row 2 starts at 171, not
        // at 2 * 85 = 170.
        const int row = ((i / 7) * 600) / 7;
        EXPECT_GE(r.y - row, 0) << i;
        EXPECT_LE(r.y - row, 4) << i;
        EXPECT_EQ(game.puzzle.groupOrder[i]->boxX, r.x);
        EXPECT_EQ(game.puzzle.groupOrder[i]->groupSize, 1);
    }
}

TEST_F(LayoutTest, TurningOffChangesNoPositionBecauseTheTurnIsDrawnAnyway) {
    game.random.Seed(99);
    NewGame(game, Header(5, 4, true));
    const auto turned = Positions();
    bool anyTurned = false;
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        anyTurned |= game.puzzle.groupOrder[i]->record->rotation != 0;
    // Without a turned piece in the first deal, the comparison below would prove nothing about
    // turning.
    EXPECT_TRUE(anyTurned);

    // The same seed replays the same random numbers, so equal positions show that both deals draw
    // equally many per piece.
    game.random.Seed(99);
    NewGame(game, Header(5, 4, false));
    EXPECT_EQ(Positions(), turned);
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        EXPECT_EQ(game.puzzle.groupOrder[i]->record->rotation, 0);
}

TEST_F(LayoutTest, MissingPictureKeepsTheHeaderSizeAndStillCutsMasks) {
    NewGame(game, Header(4, 3, false));
    EXPECT_EQ(game.pictureWidth, 640);
    EXPECT_EQ(game.pictureHeight, 480);
    // Centred in the field: (800 - 640) / 2 = 80.
    EXPECT_EQ(game.pictureLeft, 80);
    EXPECT_TRUE(game.puzzle.groupOrder[0]->record->mask != nullptr);
    EXPECT_TRUE(game.puzzle.view == Puzzle::View::Play);
}

TEST_F(LayoutTest, GrowWindowStopsAtTheScreen) {
    GrowWindow(game);
    // A step is a fifth: 800 to 960 and 600 to 720. The next would give 1152 x 864, so the screen
    // limit takes over.
    EXPECT_EQ(game.playFieldWidth, 960);
    EXPECT_EQ(game.playFieldHeight, 720);
    // Still enabled, since 58 columns and one row are left to gain.
    EXPECT_TRUE(host.buttons[GrowWindowCommand].enabled);
    GrowWindow(game);
    // 1024 - 2 x 3 wide; 768 - 3 - (3 + 19) - 22 high.
    EXPECT_EQ(game.playFieldWidth, 1018);
    EXPECT_EQ(game.playFieldHeight, 721);
    EXPECT_FALSE(host.buttons[GrowWindowCommand].enabled);
    EXPECT_EQ(host.fieldWidth, 1018);
    EXPECT_EQ(host.mainWidth, 1018 + 6);
    EXPECT_EQ(game.display.BackBuffer()->width, 1018);
    EXPECT_EQ(game.shadowMask.width, 1018 + 16);
    EXPECT_EQ(host.linkWidth, 1018 - host.linkX);
    EXPECT_EQ(game.pictureLeft, (1018 - game.pictureWidth) / 2);
}

TEST_F(LayoutTest, ShrinkWindowKeepsRoomForThePicture) {
    ShrinkWindow(game);
    // A fifth less than 800 is 640, and the picture needs 640 + 10; likewise 480 gives way to 490
    // in height.
    EXPECT_EQ(game.playFieldWidth, 650);  // 640 would be smaller than the picture plus 10
    EXPECT_EQ(game.playFieldHeight, 490);
    EXPECT_FALSE(host.buttons[ShrinkWindowCommand].enabled);
    EXPECT_FALSE(host.buttons[GrowPictureCommand].enabled);
    GrowPicture(game);  // no room: nothing changes
    EXPECT_EQ(game.pictureWidth, 640);
}

TEST_F(LayoutTest, ShrinkPictureFollowsItsLowerBounds) {
    ShrinkPicture(game);
    EXPECT_EQ(game.pictureWidth, 512);
    EXPECT_EQ(game.pictureHeight, 384);
    EXPECT_TRUE(host.buttons[ShrinkPictureCommand].enabled);
    ShrinkPicture(game);
    // A fifth off 512 gives 409, which is raised to the lower bound of 500, while 384 becomes 307,
    // still above its own bound of 300.
    EXPECT_EQ(game.pictureWidth, 500);
    EXPECT_EQ(game.pictureHeight, 307);
    EXPECT_FALSE(host.buttons[ShrinkPictureCommand].enabled);
    // The button is already disabled, but a direct call still takes the height from 307 to its
    // bound; the sides stop independently.
    ShrinkPicture(game);
    EXPECT_EQ(game.pictureHeight, 300);
    EXPECT_EQ(game.pictureImage.width, 500);
    // Pitch counts bytes: 500 pixels of 2 bytes.
    EXPECT_EQ(game.pictureImage.pitch, 1000);
}

TEST_F(LayoutTest, FieldSizeChangeMovesEveryGroupWithThePicture) {
    const auto before = Positions();
    const int oldLeft = game.pictureLeft, oldTop = game.pictureTop;
    SetPlayFieldSize(game, 900, 700);
    // The picture stays centred, so 100 more columns and rows shift it by half of that, 50 each
    // way.
    const int dx = game.pictureLeft - oldLeft, dy = game.pictureTop - oldTop;
    EXPECT_EQ(dx, 50);
    EXPECT_EQ(dy, 50);
    // The field grew by 100 each way, so nothing needs pulling back in: every group moved with the picture.
    EXPECT_EQ(Positions().size(), before.size());
    const auto after = Positions();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first + dx) << i;
        EXPECT_EQ(after[i].second, before[i].second + dy) << i;
    }
}

TEST_F(LayoutTest, PieceOnItsHomeStaysHomeWhenThePictureChangesSize) {
    // Lay every piece upright on its home place, as if the puzzle were solved piece by piece.
    for (int i = 0; i < game.puzzle.groupCount; ++i) {
        Piece* p = game.puzzle.groupOrder[i].get();
        while (p->record->rotation != 0)
            p->Rotate();
        // homeX and homeY are relative to the picture's corner. The distance is taken after the
        // turning, so any shift that Rotate makes is included.
        p->MoveBy(game.pictureLeft + p->record->homeX - p->record->x,
                  game.pictureTop + p->record->homeY - p->record->y);
    }
    GrowPicture(game);
    ASSERT_EQ(game.pictureWidth, 768);
    ASSERT_EQ(game.pictureHeight, 576);
    for (int i = 0; i < game.puzzle.groupCount; ++i) {
        const PieceRecord& r = *game.puzzle.groupOrder[i]->record;
        // The home is read after the resize, so it is the scaled one; two pixels are allowed for
        // rounding.
        EXPECT_NEAR(r.x, game.pictureLeft + r.homeX, 2) << i;
        EXPECT_NEAR(r.y, game.pictureTop + r.homeY, 2) << i;
        EXPECT_EQ(r.rotation, 0);
        EXPECT_TRUE(r.mask != nullptr);
    }
}

}  // namespace
