// Rectangle selection through the fake host: which groups a rectangle takes, the grid they are laid out
// in, carrying within the field, the stacking order after release, and the shaded, blinking rectangle.
#include <gtest/gtest.h>

#include <malloc.h>

#include <map>

#include "core/PixelFormat.h"
#include "play/Join.h"
#include "play/Layout.h"
#include "play/NewPuzzle.h"
#include "play/Selection.h"
#include "play_fixture.h"

using namespace tolvi;

namespace {

class SelectionTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Start(7, 7, false);
    }
    static Point Centre(const Piece* p) {
        return {p->record->x + p->record->width / 2, p->record->y + p->record->height / 2};
    }
    // Draws a rectangle with the right button from an empty spot, as a player does.
    void DrawRectangle(int x0, int y0, int x1, int y1) {
        RightDown(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        RightUp(x1, y1);
    }
    // Puts n single pieces with their centres around (x, y), a few pixels apart.
    std::vector<Piece*> Spread(int n, int x, int y) {
        std::vector<Piece*> pieces;
        for (int i = 0; i < n; ++i)
            pieces.push_back(game.puzzle.groupOrder[i].get());
        Isolate(pieces);
        for (int i = 0; i < n; ++i) {
            const Point c = Centre(pieces[i]);
            pieces[i]->MoveBy(x + 3 * i - c.first, y + 2 * i - c.second);
        }
        return pieces;
    }
};

TEST_F(SelectionTest, GroupIsTakenWhenMostOfItsPieceCentresLieInside) {
    struct Case {
        const char* name;
        int inside;  // of the row's three centres, how many the rectangle holds
        bool taken;
    };
    for (const Case c : {Case{"all three", 3, true}, Case{"two of three", 2, true}, Case{"one of three", 1, false}}) {
        SCOPED_TRACE(c.name);
        Start(7, 7, false);
        Piece* p8 = GroupOf(8);
        Piece* p9 = GroupOf(9);
        Piece* p10 = GroupOf(10);
        Isolate({p8, p9, p10});
        PlaceAt(p8, 200, 200);
        PlaceAt(p9, 200 + p9->record->homeX - p8->record->homeX, 200 + p9->record->homeY - p8->record->homeY);
        PlaceAt(p10, 200 + p10->record->homeX - p8->record->homeX, 200 + p10->record->homeY - p8->record->homeY);
        Raise(p9);
        JoinCheck(game);
        Raise(p10);
        JoinCheck(game);
        ASSERT_EQ(game.puzzle.groupCount, 47);
        const Point centres[] = {Centre(p8), Centre(p9), Centre(p10)};
        const int right = centres[c.inside - 1].first + 5;

        DrawRectangle(150, 150, right, 400);
        EXPECT_EQ(game.puzzle.selectionCount, c.taken ? 1 : 0);
        EXPECT_EQ(game.puzzle.groupCount, c.taken ? 46 : 47);
        EXPECT_EQ(OrderOf(p10), c.taken ? -1 : 0);
        EXPECT_EQ(game.puzzle.rubberBand, 0);
    }
}

TEST_F(SelectionTest, CentreOnTheEdgeIsOutside) {
    Piece* p = game.puzzle.groupOrder[0].get();
    Isolate({p});
    PlaceAt(p, 300, 300);
    const Point c = Centre(p);
    DrawRectangle(c.first, 250, 600, 500);  // drawn from the right too: the corners are ordered
    EXPECT_EQ(game.puzzle.selectionCount, 0);
    DrawRectangle(600, 500, c.first - 1, 250);
    EXPECT_EQ(game.puzzle.selectionCount, 1);
}

TEST_F(SelectionTest, RightPressInsideLaysTheGroupsOutAndReleasesThem) {
    Spread(5, 300, 250);
    DrawRectangle(100, 200, 499, 299);  // 400 x 100
    ASSERT_EQ(game.puzzle.selectionCount, 5);
    std::vector<Piece*> selected;
    for (int k = 0; k < 5; ++k)
        selected.push_back(game.puzzle.selection[k].get());
    RightDown(250, 210);
    EXPECT_EQ(game.puzzle.selectionCount, 0);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    // Grids 5 x 1 and 4 x 2: the first holds five cells and wins, 80 pixels apart in one row.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Position(selected[k]), Point(100 + 80 * k, 200)) << k;
}

TEST_F(SelectionTest, GridIsTheSmallerOfTheTwoCandidates) {
    struct Case {
        int width, height, n;
        int columns, rows;
    };
    const Case cases[] = {
        {400, 100, 5, 5, 1},  // (5, 1) against (4, 2)
        {100, 400, 5, 1, 5},  // (2, 4) against (1, 5): the second is smaller
        {100, 100, 5, 3, 2},  // a tie of (3, 2) and (2, 3) goes to the first
        {300, 200, 7, 4, 2},  // (4, 2) against (3, 3)
        {250, 250, 4, 2, 2},  // already enough cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", " << c.n);
        Start(7, 7, false);
        Spread(c.n, 380, 300);
        game.puzzle.selectionRect[0] = 320;
        game.puzzle.selectionRect[1] = 240;
        game.puzzle.selectionRect[2] = 320 + c.width - 1;
        game.puzzle.selectionRect[3] = 240 + c.height - 1;
        SelectInRect(game);
        ASSERT_EQ(game.puzzle.selectionCount, c.n);
        game.puzzle.ArrangeSelection();
        for (int k = 0; k < c.n; ++k)
            EXPECT_EQ(Position(game.puzzle.selection[k].get()),
                      Point(320 + (k % c.columns) * c.width / c.columns, 240 + (k / c.columns) * c.height / c.rows))
                << k;
        ReleaseSelection(game);
    }
}

TEST_F(SelectionTest, CarryingFollowsTheMouseButNeverPastTheField) {
    const std::vector<Piece*> pieces = Spread(2, 300, 250);
    DrawRectangle(200, 150, 400, 350);
    ASSERT_EQ(game.puzzle.selectionCount, 2);
    const Point start[] = {Position(pieces[0]), Position(pieces[1])};
    auto expectMoved = [&](int dx, int dy) {
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Position(pieces[i]), Point(start[i].first + dx, start[i].second + dy)) << i;
        EXPECT_EQ(game.puzzle.selectionRect[0], 200 + dx);
        EXPECT_EQ(game.puzzle.selectionRect[1], 150 + dy);
        EXPECT_EQ(game.puzzle.selectionRect[2], 400 + dx);
        EXPECT_EQ(game.puzzle.selectionRect[3], 350 + dy);
    };

    LeftDown(300, 200);
    EXPECT_EQ(game.puzzle.selectionDrag, 1);
    EXPECT_EQ(host.cursor, CursorId::Move);
    Move(310, 195);
    expectMoved(10, -5);
    LeftUp(310, 195);
    Move(250, 100);  // still carried after the release
    expectMoved(-50, -100);
    Move(250, 40);  // the top would reach -10: refused as a whole
    expectMoved(-50, -100);
    Move(700, 40);  // the right edge reaches the field's edge exactly
    expectMoved(400, -100);
    EXPECT_EQ(game.puzzle.selectionRect[2], 800);
    Move(701, 40);  // one more would pass it
    expectMoved(400, -100);

    LeftDown(100, 100);  // outside: released
    EXPECT_EQ(game.puzzle.selectionCount, 0);
    EXPECT_EQ(game.puzzle.selectionDrag, 0);
    EXPECT_EQ(game.puzzle.groupCount, 49);
}

TEST_F(SelectionTest, ReleasedGroupsGoOnTopInReverseOrder) {
    const std::vector<Piece*> pieces = Spread(3, 300, 250);  // stacked 0 over 1 over 2
    Raise(pieces[2]);
    Raise(pieces[1]);
    Raise(pieces[0]);
    // Push three other groups above them.
    for (int i = 0; i < 3; ++i)
        RaiseGroup(game, game.puzzle.groupCount - 1);
    ASSERT_EQ(OrderOf(pieces[0]), 3);
    DrawRectangle(200, 150, 400, 350);
    ASSERT_EQ(game.puzzle.selectionCount, 3);
    EXPECT_EQ(game.puzzle.selection[0].get(), pieces[2]);  // the lowest first
    RightDown(10, 590);  // outside: just released
    RightUp(10, 590);
    ASSERT_EQ(game.puzzle.groupCount, 49);
    EXPECT_EQ(game.puzzle.groupOrder[0].get(), pieces[2]);
    EXPECT_EQ(game.puzzle.groupOrder[1].get(), pieces[1]);
    EXPECT_EQ(game.puzzle.groupOrder[2].get(), pieces[0]);
}

TEST_F(SelectionTest, RectangleIsShadedWithABlinkingOutlineAndTheSelectionStandsOut) {
    const std::vector<Piece*> pieces = Spread(1, 300, 250);
    const Point on = InsidePoint(pieces[0]);
    host.Tick();
    const std::uint16_t plainField = FramePixel(210, 160);
    const std::uint16_t plainPiece = FramePixel(on.first, on.second);
    DrawRectangle(200, 150, 400, 350);
    ASSERT_EQ(game.puzzle.selectionCount, 1);
    host.Tick();
    const std::uint16_t first = FramePixel(200, 150);
    EXPECT_EQ(FramePixel(210, 160), Halve(plainField));
    EXPECT_EQ(FramePixel(on.first, on.second), plainPiece);
    host.Tick();
    EXPECT_EQ(first ^ FramePixel(200, 150), 0xFFFF);  // black and white in turn
    EXPECT_EQ(FramePixel(400, 350), FramePixel(200, 150));
}

TEST_F(SelectionTest, NewGameWhileASelectionIsHeldStartsWithoutOne) {
    Spread(3, 300, 250);
    DrawRectangle(200, 150, 400, 350);
    ASSERT_EQ(game.puzzle.selectionCount, 3);
    Start(7, 7, false);
    EXPECT_EQ(game.puzzle.selectionCount, 0);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    RightDown(5, 5);  // would release the old selection's groups
    RightUp(5, 5);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        EXPECT_EQ(game.puzzle.groupOrder[i]->groupSize, 1);
}

}  // namespace

// The size commands put a held selection back first, so that its groups are cut and moved with the rest.
TEST_F(SelectionTest, SizeCommandsWithASelectionHeldTreatItsGroupsAsAllOthers) {
    struct Case {
        const char* name;
        void (*command)(Game&);
    };
    const Case cases[] = {{"shrink picture", ShrinkPicture},
                          {"grow picture", GrowPicture},
                          {"shrink window", ShrinkWindow},
                          {"grow window", GrowWindow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same puzzle without a selection shows what each piece becomes.
        Start(7, 7, false);
        c.command(game);
        std::map<int, std::pair<int, int>> sizes;
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            for (const Piece* p = game.puzzle.groupOrder[i].get(); p; p = p->next.get())
                sizes[p->record->index] = {p->record->width, p->record->height};
        ASSERT_EQ(sizes.size(), 49u);

        Start(7, 7, false);
        const std::vector<Piece*> selected = Spread(3, 300, 250);
        DrawRectangle(200, 150, 400, 350);
        ASSERT_EQ(game.puzzle.selectionCount, 3);
        const Point before = Position(selected[0]);
        const int oldLeft = game.pictureLeft, oldTop = game.pictureTop;
        const int oldField = game.playFieldWidth;
        c.command(game);
        EXPECT_EQ(game.puzzle.selectionCount, 0);
        ASSERT_EQ(game.puzzle.groupCount, 49);
        for (const Piece* p : selected) {
            EXPECT_GE(OrderOf(p), 0);
            EXPECT_EQ((std::pair{p->record->width, p->record->height}), sizes[p->record->index]) << p->record->index;
        }
        if (game.playFieldWidth != oldField) {  // a window size change carries every group with the picture
            EXPECT_EQ(Position(selected[0]),
                      (Point{before.first + game.pictureLeft - oldLeft, before.second + game.pictureTop - oldTop}));
        }
    }
}

// A new puzzle from the dialog while a selection is held destroys the selected groups with the others.
TEST_F(SelectionTest, NewPuzzleWithASelectionHeldKeepsNoOldGroups) {
    auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    NewPuzzleSettings settings;
    settings.picturePath = game.programDirectory + StillPicture;
    ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
    const std::size_t settled = inUse();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            PlaceAt(game.puzzle.groupOrder[i].get(), 100 + 50 * (i % 10), 100 + 50 * (i / 10));
        const int pieces = game.puzzle.groupCount;
        DrawRectangle(50, 50, 750, 550);
        ASSERT_EQ(game.puzzle.selectionCount, pieces);
        ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
        EXPECT_EQ(game.puzzle.selectionCount, 0);
        EXPECT_EQ(game.puzzle.groupCount, pieces);
    }
    // The pieces of a 640 x 480 picture hold well over a megabyte; a round that loses them shows.
    EXPECT_LT(inUse(), settled + 256 * 1024);
}
