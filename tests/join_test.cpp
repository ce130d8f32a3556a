// Joining through the game: the misalignment of every rotation, neighbours only, one join per check,
// the merged chain and its box, the one-frame seam and the finished picture's snap onto its outline.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Commands.h"
#include "play/Assembly.h"
#include "play/Join.h"
#include "play/Layout.h"
#include "play_fixture.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

namespace {

// Each test begins with a 7 x 7 game of 49 single-piece groups. Indices run row by row, so the
// piece right of i is i + 1, unless i ends its row, and the one below is i + 7. Tests that loop
// over cases call Start again, because a join changes the groups for good.
class JoinTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Start(7, 7);
    }

    // Lays b exactly against a, both upright, with a at (x, y).
    static void LayTogether(Piece* a, Piece* b, int x, int y) {
        // The difference of the home positions is the right offset only while both pieces are
        // upright, so the turns come before the placing. With a at x = 300 and homeX values of 100
        // and 140, b goes to x = 340.
        TurnTo(a, 0);
        TurnTo(b, 0);
        PlaceAt(a, x, y);
        PlaceAt(b, x + b->record->homeX - a->record->homeX, y + b->record->homeY - a->record->homeY);
    }
    // Counts the links themselves, the head included, so that a test can hold the result against
    // groupSize.
    static int ChainLength(const Piece* head) {
        int n = 0;
        for (const Piece* p = head; p; p = p->next.get())
            ++n;
        return n;
    }
    // Searches by record index, since a piece merged into another group no longer has a place of
    // its own in groupOrder.
    static bool InChain(const Piece* head, int index) {
        for (const Piece* p = head; p; p = p->next.get())
            if (p->record->index == index)
                return true;
        return false;
    }
};

TEST_F(JoinTest, SnapsWithinTwoPixelsInEveryRotation) {
    struct Pair {
        const char* name;
        int a, b;
    };
    // b is right of a, or below it, in the picture.
    const Pair pairs[] = {{"across", 8, 9}, {"down", 8, 15}};
    struct Offset {
        int dx, dy;
        bool joins;
    };
    // The tolerance holds on each axis separately and includes its limit: (2, -2) joins although
    // both axes are at 2, while 3 on one axis is enough to refuse.
    const Offset offsets[] = {{0, 0, true},  {2, -2, true},  {-2, 2, true}, {2, 2, true},   {-2, -2, true},
                              {3, 0, false}, {-3, 0, false}, {0, 3, false}, {0, -3, false}, {3, -3, false}};
    for (const Pair& pair : pairs)
        for (int rotation = 0; rotation < 4; ++rotation)
            for (const Offset& o : offsets) {
                SCOPED_TRACE(::testing::Message()
                             << pair.name << " rotation " << rotation << " offset " << o.dx << "," << o.dy);
                Start(7, 7);
                Piece* a = GroupOf(pair.a);
                Piece* b = GroupOf(pair.b);
                // The pair has other neighbours in the picture, and one of those lying in reach
                // could join instead.
                Isolate({a, b});
                LayTogether(a, b, 300, 200);
                // Turning both about one point keeps them exactly together, turned.
                for (int k = 0; k < rotation; ++k) {
                    a->RotateAbout(400, 300);
                    b->RotateAbout(400, 300);
                }
                // Raising a and then b leaves b in front at order 0. JoinCheck works from the
                // front group, so b is the one that moves and a the one that stays.
                Raise(a);
                Raise(b);
                // Taken after the turns and before the offset, so it is the place b must snap back
                // to.
                const Point exact = Position(b);
                const Point aAt = Position(a);
                b->MoveBy(o.dx, o.dy);

                JoinCheck(game);
                if (o.joins) {
                    ASSERT_EQ(game.puzzle.groupCount, 48);
                    EXPECT_EQ(game.puzzle.groupOrder[0].get(), b);
                    EXPECT_EQ(Position(b), exact);  // the moved group snapped, the other stayed
                    EXPECT_EQ(Position(a), aAt);
                    EXPECT_EQ(b->groupSize, 2);
                    // The front group stays the head and the joined piece hangs behind it; a loses
                    // its own place in the order, hence -1 below.
                    EXPECT_EQ(b->next.get(), a);
                    EXPECT_EQ(OrderOf(a), -1);
                } else {
                    EXPECT_EQ(game.puzzle.groupCount, 49);
                    EXPECT_EQ(Position(b), Point(exact.first + o.dx, exact.second + o.dy));
                    EXPECT_EQ(b->next, nullptr);
                }
            }
}

TEST_F(JoinTest, TheEasyToleranceForgivesEightPixelsAndKeepsTheRotationAndNeighbourRules) {
    struct Case {
        int tolerance, dx, dy;
        bool sameTurn, neighbours, joins;
    };
    // The limit is inclusive at both settings: 2 joins and 3 doesn't by default, 8 joins and 9
    // doesn't with the easy one. The last two cases lie well within 8 pixels and are refused for
    // the turn or for not being neighbours.
    const Case cases[] = {
        {DefaultJoinTolerance, 2, -2, true, true, true},  {DefaultJoinTolerance, 3, 0, true, true, false},
        {DefaultJoinTolerance, 0, -8, true, true, false}, {EasyJoinTolerance, 3, 0, true, true, true},
        {EasyJoinTolerance, 8, -8, true, true, true},     {EasyJoinTolerance, -8, 8, true, true, true},
        {EasyJoinTolerance, 9, 0, true, true, false},     {EasyJoinTolerance, 0, -9, true, true, false},
        {EasyJoinTolerance, 9, 9, true, true, false},     {EasyJoinTolerance, 0, 0, false, true, false},
        {EasyJoinTolerance, 1, 1, true, false, false},
    };
    for (int rotation = 0; rotation < 4; ++rotation)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "tolerance " << c.tolerance << " rotation " << rotation << " offset " << c.dx << "," << c.dy
                         << (c.sameTurn ? "" : " turned apart") << (c.neighbours ? "" : " not neighbours"));
            Start(7, 7);
            // Has to follow Start, which puts the default tolerance back.
            game.puzzle.joinTolerance = c.tolerance;
            // 10 is right of 9 in the picture; 13 ends the row, no neighbour of 9 however it lies.
            Piece* a = GroupOf(9);
            // LayTogether puts 13 at its true distance from 9, so its position is as right as a
            // neighbour's would be and only the neighbour rule can refuse it.
            Piece* b = GroupOf(c.neighbours ? 10 : 13);
            Isolate({a, b});
            LayTogether(a, b, 300, 200);
            for (int k = 0; k < rotation; ++k) {
                a->RotateAbout(400, 300);
                b->RotateAbout(400, 300);
            }
            // Only a is turned, after the pair has been laid, so b keeps the position recorded as
            // exact below.
            if (!c.sameTurn)
                a->Rotate();
            Raise(a);
            Raise(b);
            const Point exact = Position(b);
            b->MoveBy(c.dx, c.dy);
            JoinCheck(game);
            EXPECT_EQ(game.puzzle.groupCount, c.joins ? 48 : 49);
            EXPECT_EQ(Position(b), c.joins ? exact : Point(exact.first + c.dx, exact.second + c.dy));
        }
}

TEST_F(JoinTest, AGameStartedFromAHeaderJoinsByTheGamesOwnRule) {
    game.puzzle.joinTolerance = EasyJoinTolerance;
    Start(7, 7);
    EXPECT_EQ(game.puzzle.joinTolerance, DefaultJoinTolerance);
}

TEST_F(JoinTest, TurnedNeighboursMeetAtTheStatedBoxEdges) {
    // a left of b in the picture, both a quarter turn clockwise: b lies below a, its box top
    // (b.homeX - a.homeX) below a's and its right edge (b.homeY - a.homeY) left of a's.
    Piece* a = GroupOf(22);
    Piece* b = GroupOf(23);
    Isolate({a, b});
    TurnTo(a, 1);
    TurnTo(b, 1);
    // These are references, so the checks after JoinCheck read the positions the join has left.
    const PieceRecord& ra = *a->record;
    const PieceRecord& rb = *b->record;
    PlaceAt(a, 300, 150);
    // The last pixel column b should cover. With a at x = 300, 60 wide, and a homeY difference of
    // 5 it is 354; a b of width 50 then belongs at 305 and is placed at 306, one pixel off.
    const int right = ra.x + ra.width - 1 - (rb.homeY - ra.homeY);
    PlaceAt(b, right - rb.width + 1 + 1, ra.y + (rb.homeX - ra.homeX) - 2);  // one right, two up
    Raise(b);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 48);
    EXPECT_EQ(rb.y, ra.y + (rb.homeX - ra.homeX));
    EXPECT_EQ(rb.x + rb.width - 1, right);
}

TEST_F(JoinTest, EveryJoinClicksAlsoWithTheSoundSwitchedOff) {
    ASSERT_TRUE(game.soundSystem.joinSound);
    // Room for 8000 frames of two samples each.
    std::vector<std::int16_t> mixed(2 * 8000);
    host.audio.Mix(mixed.data(), 8000);  // the start-up click has died away
    ASSERT_FALSE(game.soundSystem.joinSound->Playing());
    if (game.puzzle.soundOn)
        KeyUp('S');
    ASSERT_EQ(game.puzzle.soundOn, 0);

    Piece* a = GroupOf(40);
    Piece* b = GroupOf(41);
    Isolate({a, b});
    LayTogether(a, b, 300, 300);
    // Three pixels off is refused without a sound; the later step of one back leaves two, which
    // joins.
    b->MoveBy(3, 0);
    Raise(b);
    JoinCheck(game);  // out of tolerance: silent
    ASSERT_EQ(game.puzzle.groupCount, 49);
    EXPECT_FALSE(game.soundSystem.joinSound->Playing());
    b->MoveBy(-1, 0);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 48);
    EXPECT_TRUE(game.soundSystem.joinSound->Playing());
    host.audio.Mix(mixed.data(), 2000);
    // The last Mix call asked for 2000 frames, so only the first 4000 samples belong to the join.
    EXPECT_GT(*std::max_element(mixed.begin(), mixed.begin() + 4000), 20000);
}

TEST_F(JoinTest, OnlyGridNeighboursOfTheSameRotationJoin) {
    struct Case {
        const char* name;
        int a, b;
        int rotationOfB;
    };
    // Each pair is laid at its true distance in the picture, so a refusal can't come from the
    // position. Pieces 8 and 16 touch only at a corner, being one row and one column apart.
    const Case cases[] = {
        {"two ends of a row", 0, 6, 0},
        {"diagonal", 8, 16, 0},
        {"first and last", 0, 48, 0},
        {"neighbours, one turned", 8, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 7);
        Piece* a = GroupOf(c.a);
        Piece* b = GroupOf(c.b);
        Isolate({a, b});
        LayTogether(a, b, 100, 80);
        if (c.rotationOfB != 0) {
            b->Rotate();
            // Bring the turned box back over the place it belongs to.
            PlaceAt(b, a->record->x + b->record->homeX - a->record->homeX,
                    a->record->y + b->record->homeY - a->record->homeY);
        }
        Raise(b);
        JoinCheck(game);
        EXPECT_EQ(game.puzzle.groupCount, 49);
        EXPECT_EQ(b->next, nullptr);
    }
}

// Piece 24 lies exactly between its neighbours 23 and 25, so both could join at once. The raising
// order puts 24 in front, then 23, then 25; the first check must take 23 alone and leave 25 for
// the second.
TEST_F(JoinTest, OneJoinPerCheckTheHigherCandidateFirst) {
    Piece* top = GroupOf(24);
    Piece* left = GroupOf(23);
    Piece* right = GroupOf(25);
    Isolate({top, left, right});
    LayTogether(top, left, 300, 200);
    LayTogether(top, right, 300, 200);
    Raise(right);
    Raise(left);
    Raise(top);
    ASSERT_EQ(OrderOf(left), 1);
    ASSERT_EQ(OrderOf(right), 2);

    JoinCheck(game);
    EXPECT_EQ(game.puzzle.groupCount, 48);
    EXPECT_TRUE(InChain(top, 23));
    EXPECT_FALSE(InChain(top, 25));
    // The groups behind the joined one move up a place, and the slot freed at the end must be
    // empty.
    EXPECT_EQ(game.puzzle.groupOrder[1].get(), right);
    EXPECT_EQ(game.puzzle.groupOrder[48].get(), nullptr);

    JoinCheck(game);
    EXPECT_EQ(game.puzzle.groupCount, 47);
    EXPECT_EQ(top->groupSize, 3);
    EXPECT_EQ(ChainLength(top), 3);
    EXPECT_EQ(game.puzzle.groupOrder[47].get(), nullptr);
}

TEST_F(JoinTest, DragSnapsAsSoonAsItComesWithinTolerance) {
    Piece* a = GroupOf(30);
    Piece* b = GroupOf(31);
    Isolate({a, b});
    LayTogether(a, b, 250, 200);
    const Point exact = Position(b);
    // b starts (40, 30) off its place. The first move brings it to (20, 15), still too far; both
    // moves are measured from the point where the button went down. JoinCheck is not called here,
    // so the join has to come from the mouse move itself.
    b->MoveBy(40, 30);
    Raise(b);
    const Point at = InsidePoint(b);
    LeftDown(at.first, at.second);
    Move(at.first - 20, at.second - 15);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    Move(at.first - 38, at.second - 32);  // (2, -2) off its place, button still held
    EXPECT_EQ(game.puzzle.groupCount, 48);
    EXPECT_EQ(Position(b), exact);
}

TEST_F(JoinTest, MergedBoxCoversEveryPieceAlsoFarRightOfTwoThousand) {
    for (const int x : {100, 2100}) {
        SCOPED_TRACE(x);
        Start(7, 7);
        Piece* a = GroupOf(10);
        Piece* b = GroupOf(17);
        Piece* c = GroupOf(18);
        Isolate({a, b, c});
        LayTogether(a, b, x, 2050);
        LayTogether(a, c, x, 2050);
        Raise(b);
        JoinCheck(game);  // b takes its neighbour c
        Raise(a);
        JoinCheck(game);  // a takes both
        ASSERT_EQ(game.puzzle.groupCount, 47);
        Piece* head = game.puzzle.groupOrder[0].get();
        // Start values beyond any coordinate used here, so the first piece replaces all four. The
        // maxima are taken one past the last pixel, which is why the width is a plain difference.
        int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
        for (const Piece* p = head; p; p = p->next.get()) {
            minX = std::min(minX, p->record->x);
            minY = std::min(minY, p->record->y);
            maxX = std::max(maxX, p->record->x + p->record->width);
            maxY = std::max(maxY, p->record->y + p->record->height);
        }
        EXPECT_EQ(head->boxX, minX);
        EXPECT_EQ(head->boxY, minY);
        EXPECT_EQ(head->boxWidth, maxX - minX);
        EXPECT_EQ(head->boxHeight, maxY - minY);
        // A point on any piece of the group has to lead back to the head, at x = 2100 as well as
        // at 100.
        EXPECT_EQ(head->HitTest(InsidePoint(a).first, InsidePoint(a).second), head);
    }
}

TEST_F(JoinTest, SeamShowsWhiteInTheFirstFrameOnly) {
    Piece* a = GroupOf(16);
    Piece* b = GroupOf(17);
    Isolate({a, b});
    LayTogether(a, b, 260, 210);
    b->MoveBy(1, 1);
    Raise(b);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 48);
    host.Tick();
    // Copied, because the next Tick replaces lastFrame.
    const std::vector<std::uint8_t> flash = host.lastFrame;
    host.Tick();
    const std::vector<std::uint8_t> after = host.lastFrame;

    // The seam lies where both outlines meet: inside both boxes, between the two pieces.
    int white = 0;
    // A pixel is two bytes, and the ones that differ between the two frames are the seam. Rows
    // follow each other without padding: in a frame 800 wide, byte 1604 is pixel 802, at x = 2, y
    // = 1.
    for (std::size_t i = 0; i + 1 < flash.size(); i += 2) {
        if (flash[i] == after[i] && flash[i + 1] == after[i + 1])
            continue;
        ++white;
        EXPECT_EQ(flash[i], 0xFF);
        EXPECT_EQ(flash[i + 1], 0xFF);
        const int x = static_cast<int>(i / 2) % host.lastFrameWidth;
        const int y = static_cast<int>(i / 2) / host.lastFrameWidth;
        EXPECT_TRUE(a->HitTest(x, y) || b->HitTest(x, y)) << x << "," << y;
        // The knobs make the boxes of a and b overlap, and the seam has to stay in that strip,
        // from b's left edge to a's right edge.
        EXPECT_GE(x, b->record->x);
        EXPECT_LE(x, a->record->x + a->record->width - 1);
    }
    EXPECT_GT(white, a->record->height / 3);  // a seam the length of the shared side, give or take knobs
}

TEST_F(JoinTest, FieldSizeChangeCancelsAnArmedSeam) {
    Piece* a = GroupOf(2);
    Piece* b = GroupOf(3);
    Isolate({a, b});
    LayTogether(a, b, 200, 150);
    b->MoveBy(2, 0);
    Raise(b);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 48);
    // The resize falls between the join and the first frame drawn after it. If the seam were still
    // armed, the first frame would show it and differ from the second.
    SetPlayFieldSize(game, 900, 700);
    host.Tick();
    const std::vector<std::uint8_t> first = host.lastFrame;
    host.Tick();
    EXPECT_EQ(host.lastFrame, first);
}

TEST_F(JoinTest, FinishedPuzzleTurnsUprightOntoThePicturesOutline) {
    // With two pieces a single join finishes the picture.
    Start(2, 1);
    Piece* a = GroupOf(0);
    Piece* b = GroupOf(1);
    LayTogether(a, b, 30, 40);
    a->RotateAbout(200, 200);
    b->RotateAbout(200, 200);
    Raise(b);
    game.autoAssembling = true;
    SetToolbarBusy(host, false);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 1);
    // JoinCheck only merges; the quarter turn is still there until the next frame is drawn.
    EXPECT_EQ(b->record->rotation, 1);

    host.Tick();
    for (int frame = 0; frame < 2; ++frame) {  // later frames change nothing
        for (const Piece* p = b; p; p = p->next.get()) {
            EXPECT_EQ(p->record->rotation, 0);
            EXPECT_EQ(p->record->x, game.pictureLeft + p->record->homeX);
            EXPECT_EQ(p->record->y, game.pictureTop + p->record->homeY);
        }
        // Both pieces at their home places make the group's box exactly the picture's rectangle.
        EXPECT_EQ(b->boxX, game.pictureLeft);
        EXPECT_EQ(b->boxY, game.pictureTop);
        EXPECT_EQ(b->boxWidth, game.pictureWidth);
        EXPECT_EQ(b->boxHeight, game.pictureHeight);
        // Finishing also ends the automatic assembly that was switched on above and brings its
        // start button back in place of the stop button.
        EXPECT_EQ(game.autoAssembling, 0);
        EXPECT_FALSE(host.buttons[AssembleCommand].hidden);
        EXPECT_TRUE(host.buttons[StopAssemblyCommand].hidden);
        EXPECT_TRUE(host.buttons[JoinCommand].enabled);
        host.Tick();
    }
    EXPECT_EQ(Seconds(), 0u);  // turning the finished picture upright is free
}

}  // namespace
