// Board layout and new game through the fake host: the deal, the size commands with their limits and
// buttons, and pieces keeping their places when the sizes change.
#include <gtest/gtest.h>

#include "core/Random.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/SharedGame.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "puzzle/Piece.h"
#include "shell/Shell.h"

using namespace tolvi;

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHost(&host);
        host.SetMessageHandler(HandlerFor(theGame));
        host.metrics = {3, 3, 19, 1024, 768};
        ASSERT_TRUE(Init(theGame));
    }
    void TearDown() override { SetHost(nullptr); }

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

    std::vector<std::pair<int, int>> Positions() const {
        std::vector<std::pair<int, int>> positions;
        for (int i = 0; i < puzzle.groupCount; ++i)
            positions.emplace_back(puzzle.groupOrder[i]->record->x, puzzle.groupOrder[i]->record->y);
        return positions;
    }

    FakeHost host;
};

TEST_F(LayoutTest, DealLaysPiecesOnACellGridOverTheField) {
    theGame.random.Seed(1234);
    NewGame(theGame, Header(7, 7, true));
    ASSERT_EQ(puzzle.groupCount, 49);
    const int columns[] = {0, 114, 228, 342, 457, 571, 685};
    for (int i = 0; i < puzzle.groupCount; ++i) {
        const PieceRecord& r = *puzzle.groupOrder[i]->record;
        EXPECT_GE(r.x - columns[i % 7], 0) << i;
        EXPECT_LE(r.x - columns[i % 7], 4) << i;
        const int row = ((i / 7) * 600) / 7;
        EXPECT_GE(r.y - row, 0) << i;
        EXPECT_LE(r.y - row, 4) << i;
        EXPECT_EQ(puzzle.groupOrder[i]->boxX, r.x);
        EXPECT_EQ(puzzle.groupOrder[i]->groupSize, 1);
    }
}

TEST_F(LayoutTest, TurningOffChangesNoPositionBecauseTheTurnIsDrawnAnyway) {
    theGame.random.Seed(99);
    NewGame(theGame, Header(5, 4, true));
    const auto turned = Positions();
    bool anyTurned = false;
    for (int i = 0; i < puzzle.groupCount; ++i)
        anyTurned |= puzzle.groupOrder[i]->record->rotation != 0;
    EXPECT_TRUE(anyTurned);

    theGame.random.Seed(99);
    NewGame(theGame, Header(5, 4, false));
    EXPECT_EQ(Positions(), turned);
    for (int i = 0; i < puzzle.groupCount; ++i)
        EXPECT_EQ(puzzle.groupOrder[i]->record->rotation, 0);
}

TEST_F(LayoutTest, MissingPictureKeepsTheHeaderSizeAndStillCutsMasks) {
    NewGame(theGame, Header(4, 3, false));
    EXPECT_EQ(pictureWidth, 640);
    EXPECT_EQ(pictureHeight, 480);
    EXPECT_EQ(pictureLeft, 80);
    EXPECT_TRUE(puzzle.groupOrder[0]->record->mask != nullptr);
    EXPECT_TRUE(puzzle.view == Puzzle::View::Play);
}

TEST_F(LayoutTest, GrowWindowStopsAtTheScreen) {
    GrowWindow(theGame);
    EXPECT_EQ(playFieldWidth, 960);
    EXPECT_EQ(playFieldHeight, 720);
    EXPECT_TRUE(host.buttons[GrowWindowCommand].enabled);
    GrowWindow(theGame);
    // 1024 - 2 x 3 wide; 768 - 3 - (3 + 19) - 22 high.
    EXPECT_EQ(playFieldWidth, 1018);
    EXPECT_EQ(playFieldHeight, 721);
    EXPECT_FALSE(host.buttons[GrowWindowCommand].enabled);
    EXPECT_EQ(host.fieldWidth, 1018);
    EXPECT_EQ(host.mainWidth, 1018 + 6);
    EXPECT_EQ(display.BackBuffer()->width, 1018);
    EXPECT_EQ(shadowMask.width, 1018 + 16);
    EXPECT_EQ(host.linkWidth, 1018 - host.linkX);
    EXPECT_EQ(pictureLeft, (1018 - pictureWidth) / 2);
}

TEST_F(LayoutTest, ShrinkWindowKeepsRoomForThePicture) {
    ShrinkWindow(theGame);
    EXPECT_EQ(playFieldWidth, 650);  // 640 would be smaller than the picture plus 10
    EXPECT_EQ(playFieldHeight, 490);
    EXPECT_FALSE(host.buttons[ShrinkWindowCommand].enabled);
    EXPECT_FALSE(host.buttons[GrowPictureCommand].enabled);
    GrowPicture(theGame);  // no room: nothing changes
    EXPECT_EQ(pictureWidth, 640);
}

TEST_F(LayoutTest, ShrinkPictureFollowsItsLowerBounds) {
    ShrinkPicture(theGame);
    EXPECT_EQ(pictureWidth, 512);
    EXPECT_EQ(pictureHeight, 384);
    EXPECT_TRUE(host.buttons[ShrinkPictureCommand].enabled);
    ShrinkPicture(theGame);
    EXPECT_EQ(pictureWidth, 500);
    EXPECT_EQ(pictureHeight, 307);
    EXPECT_FALSE(host.buttons[ShrinkPictureCommand].enabled);
    ShrinkPicture(theGame);
    EXPECT_EQ(pictureHeight, 300);
    EXPECT_EQ(pictureImage.width, 500);
    EXPECT_EQ(pictureImage.pitch, 1000);
}

TEST_F(LayoutTest, FieldSizeChangeMovesEveryGroupWithThePicture) {
    const auto before = Positions();
    const int oldLeft = pictureLeft, oldTop = pictureTop;
    SetPlayFieldSize(theGame, 900, 700);
    const int dx = pictureLeft - oldLeft, dy = pictureTop - oldTop;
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
    for (int i = 0; i < puzzle.groupCount; ++i) {
        Piece* p = puzzle.groupOrder[i].get();
        while (p->record->rotation != 0)
            p->Rotate();
        p->MoveBy(pictureLeft + p->record->homeX - p->record->x, pictureTop + p->record->homeY - p->record->y);
    }
    GrowPicture(theGame);
    ASSERT_EQ(pictureWidth, 768);
    ASSERT_EQ(pictureHeight, 576);
    for (int i = 0; i < puzzle.groupCount; ++i) {
        const PieceRecord& r = *puzzle.groupOrder[i]->record;
        EXPECT_NEAR(r.x, pictureLeft + r.homeX, 2) << i;
        EXPECT_NEAR(r.y, pictureTop + r.homeY, 2) << i;
        EXPECT_EQ(r.rotation, 0);
        EXPECT_TRUE(r.mask != nullptr);
    }
}

}  // namespace
