// The largest puzzle, 100 x 100 pieces on a 3840 x 2160 field: every piece cut with its neighbours and
// its mask, dealt over the whole field, the last pieces of the grid joining, and a save restored whole.
#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "platform/Commands.h"
#include "play/Join.h"
#include "play/NewGame.h"
#include "play/NewPuzzle.h"
#include "play/SaveRestore.h"
#include "puzzle/Piece.h"
#include "saved_puzzle_support.h"
#include "shell/Commands.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

constexpr int Side = NewPuzzleSettings::MaxGrid;
constexpr int Pieces = Side * Side;
constexpr int FieldWidth = 3840, FieldHeight = 2160;

class TenThousandTest : public RunningGame {
protected:
    void SetUp() override {
        RunningGame::SetUp();
        host.metrics = {3, 3, 19, FieldWidth, FieldHeight + 40};
        header = game.startupPuzzle.header;  // the built-in picture, 640 x 480
        header.cols = Side;
        header.rows = Side;
        header.fieldWidth = FieldWidth;
        header.fieldHeight = FieldHeight;
        header.pictureWidth = 2880;
        header.pictureHeight = 2160;
        header.clockShown = 0;
        game.random.Seed(100);
        NewGame(game, header);
    }

    // The neighbour across a side as cut: every quarter turn moves the neighbours one side on.
    static int Neighbour(const PieceRecord& r, int side) { return r.sides[(side + r.rotation) % 4].neighbour; }
    Piece* HeadOf(int index) {
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            for (Piece* p = game.puzzle.groupOrder[i].get(); p; p = p->next.get())
                if (p->record->index == index)
                    return game.puzzle.groupOrder[i].get();
        return nullptr;
    }
    // Lays the group of `index` upright where its piece belongs in the picture, moved by (dx, dy), on top.
    Piece* LayHome(int index, int dx, int dy) {
        Piece* group = HeadOf(index);
        while (group->record->rotation != 0)
            group->Rotate();
        group->MoveBy(game.pictureLeft + group->record->homeX + dx - group->record->x,
                      game.pictureTop + group->record->homeY + dy - group->record->y);
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            if (game.puzzle.groupOrder[i].get() == group)
                RaiseGroup(game, i);
        return group;
    }

    PuzzleHeader header;
    TempFolder folder;
};

TEST_F(TenThousandTest, EveryPieceIsCutWithItsNeighboursAndItsMaskAndDealtOverTheWholeField) {
    ASSERT_EQ(game.puzzle.groupCount, Pieces);
    EXPECT_EQ(game.puzzle.cutter.count, Pieces);
    EXPECT_EQ(game.puzzle.NeighbourWordCount(), (Pieces + 31u) / 32);
    EXPECT_EQ(game.playFieldWidth, FieldWidth);
    std::vector<const PieceRecord*> byIndex(Pieces, nullptr);
    for (int i = 0; i < Pieces; ++i) {
        const Piece* p = game.puzzle.groupOrder[i].get();
        const PieceRecord& r = *p->record;
        ASSERT_GE(r.index, 0);
        ASSERT_LT(r.index, Pieces);
        ASSERT_EQ(byIndex[r.index], nullptr) << "piece " << r.index << " twice";
        byIndex[r.index] = &r;
        ASSERT_NE(r.mask, nullptr) << r.index;
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        // Dealt in stacking order over a 100 x 100 grid of cells of the field, a few pixels into each.
        const int cellX = (i % Side) * FieldWidth / Side, cellY = (i / Side) * FieldHeight / Side;
        EXPECT_GE(r.x, cellX);
        EXPECT_LE(r.x, cellX + 4);
        EXPECT_GE(r.y, cellY);
        EXPECT_LE(r.y, cellY + 4);
    }
    for (int index = 0; index < Pieces; ++index) {
        const PieceRecord& r = *byIndex[index];
        const int col = index % Side, row = index / Side;
        SCOPED_TRACE(::testing::Message() << "piece " << index);
        EXPECT_EQ(Neighbour(r, SideTop), row == 0 ? index : index - Side);
        EXPECT_EQ(Neighbour(r, SideRight), col == Side - 1 ? index : index + 1);
        EXPECT_EQ(Neighbour(r, SideBottom), row == Side - 1 ? index : index + Side);
        EXPECT_EQ(Neighbour(r, SideLeft), col == 0 ? index : index - 1);
        // A knob of one piece is a hole of the next, and the picture's edge is straight.
        if (col < Side - 1)
            EXPECT_EQ(r.sides[SideRight].kind, -byIndex[index + 1]->sides[SideLeft].kind);
        else
            EXPECT_EQ(r.sides[SideRight].kind, 0);
        if (row < Side - 1)
            EXPECT_EQ(r.sides[SideBottom].kind, -byIndex[index + Side]->sides[SideTop].kind);
        else
            EXPECT_EQ(r.sides[SideBottom].kind, 0);
    }
}

TEST_F(TenThousandTest, TheLastPiecesOfTheGridJoinLikeTheFirst) {
    // 9999 is the last bit of the neighbour set; 9899 lies above it, 9998 left of it.
    for (const int index : {9998, 9899, 9999, 0, 1}) {
        LayHome(index, 1, -2);
        JoinCheck(game);
        JoinCheck(game);  // one join a check: 9999 takes its second neighbour in the next
    }
    EXPECT_EQ(game.puzzle.groupCount, Pieces - 3);
    EXPECT_EQ(HeadOf(9998), HeadOf(9999));
    EXPECT_EQ(HeadOf(9899), HeadOf(9999));
    EXPECT_EQ(HeadOf(0), HeadOf(1));
    EXPECT_EQ(HeadOf(9999)->groupSize, 3);
}

TEST_F(TenThousandTest, ASaveComesBackWithEveryGroupWhereItLay) {
    for (const int index : {0, 1, 100, 5050, 5051, 9999, 9998}) {
        LayHome(index, 0, 0);
        JoinCheck(game);
    }
    HeadOf(777)->Rotate();
    ASSERT_EQ(game.puzzle.groupCount, Pieces - 4);
    const std::vector<GroupState> saved = Snapshot();
    host.saveAnswer = folder.File("large.pzq");
    Command(game, SaveCommand);

    game.random.Seed(5);
    NewGame(game, header);  // another deal on the same field and picture in between
    ASSERT_NE(Snapshot(), saved);
    ASSERT_TRUE(RestorePuzzle(game, host.saveAnswer));
    EXPECT_EQ(game.puzzle.cols, Side);
    EXPECT_EQ(game.puzzle.rows, Side);
    EXPECT_EQ(game.puzzle.groupCount, Pieces - 4);
    EXPECT_EQ(Snapshot(), saved);
}

}  // namespace
