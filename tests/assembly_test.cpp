// Join-neighbour and automatic assembly through the fake host: the choice of the neighbour, the free
// turns before the flight, the flight's steps, the toolbar, stopping, and a whole puzzle assembled.
#include <gtest/gtest.h>

#include "core/PixelFormat.h"
#include "core/Random.h"
#include "platform/Commands.h"
#include "play_fixture.h"

using namespace tolvi;

namespace {

class AssemblyTest : public PlayFixture {
protected:
    // Ticks and posted messages as the message loop would deliver them, until nothing flies and nothing
    // is posted; returns the number of frames, or -1 when that did not happen within `limit` frames.
    int RunUntilQuiet(int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            host.RunPosted();
            if (!game.flightActive && host.posted.empty())
                return frame;
            host.Tick();
        }
        return -1;
    }
    void ExpectToolbarIdle() {
        for (int command : {11, 12, 13, 16, 17, 18, 21, 22, 23, 24})
            EXPECT_TRUE(host.buttons[command].enabled) << command;
        EXPECT_FALSE(host.buttons[AssembleCommand].hidden);
        EXPECT_TRUE(host.buttons[StopAssemblyCommand].hidden);
    }
};

TEST_F(AssemblyTest, FlightTurnsFreeAtOnceThenFliesAtMostAHundredPixelsPerAxis) {
    Start(3, 3);
    Piece* top = GroupOf(4);  // the centre: neighbours 1, 3, 5 and 7
    Raise(top);
    TurnTo(top, 0);
    PlaceAt(top, 300, 200);
    Piece* lowest = GroupOf(1);
    TurnTo(lowest, 2);

    KeyUp('J');
    // Nine pieces make one word: the lowest-numbered neighbour is taken.
    ASSERT_EQ(game.puzzle.groupOrder[0].get(), lowest);
    EXPECT_EQ(game.puzzle.groupOrder[1].get(), top);
    EXPECT_EQ(lowest->record->rotation, 0);
    EXPECT_EQ(Seconds(), 14u);  // 7 x trunc(ln 9); the two turns cost nothing
    EXPECT_EQ(game.flightActive, 1);
    ASSERT_EQ(lowest->command, CommandMove);
    EXPECT_EQ(lowest->targetX, 300 + lowest->record->homeX - top->record->homeX);
    EXPECT_EQ(lowest->targetY, 200 + lowest->record->homeY - top->record->homeY);

    // Start it 250 right of and 30 below its target.
    PlaceAt(lowest, lowest->targetX + 250, lowest->targetY + 30);
    const Point start = Position(lowest);
    const Point steps[] = {{-100, -30}, {-200, -30}, {-250, -30}};
    for (const Point& s : steps) {
        host.Tick();
        EXPECT_EQ(Position(lowest), Point(start.first + s.first, start.second + s.second));
        EXPECT_EQ(game.puzzle.groupCount, 9);
    }
    host.Tick();  // arrival: the join
    EXPECT_EQ(game.puzzle.groupCount, 8);
    EXPECT_EQ(game.puzzle.groupOrder[0].get(), lowest);
    EXPECT_EQ(lowest->groupSize, 2);
    EXPECT_EQ(lowest->command, 0u);
    EXPECT_EQ(game.flightActive, 0);
    EXPECT_TRUE(host.posted.empty());  // a manual join starts no next one
    ExpectToolbarIdle();
}

TEST_F(AssemblyTest, NeighbourIsTheLowestOfARandomWord) {
    // Piece 31 of 7 x 7 has neighbours 24 and 30 in word 0 and 32 and 38 in word 1.
    for (const int expectedWord : {0, 1}) {
        SCOPED_TRACE(expectedWord);
        Start(7, 7);
        Piece* top = GroupOf(31);
        Raise(top);
        std::uint32_t seed = 1;
        for (;; ++seed) {
            game.random.Seed(seed);
            if (game.random.Next() % 2 == expectedWord)
                break;
        }
        game.random.Seed(seed);
        KeyUp('J');
        ASSERT_EQ(game.puzzle.groupOrder[1].get(), top);
        EXPECT_EQ(game.puzzle.groupOrder[0]->record->index, expectedWord == 0 ? 24 : 32);
    }
}

TEST_F(AssemblyTest, NewGameDuringAFlightLeavesNoFlightBehind) {
    for (const char* key : {"J", "A"}) {
        SCOPED_TRACE(key);
        Start(7, 7);
        KeyUp(key[0]);
        host.RunPosted();
        ASSERT_EQ(game.flightActive, 1);
        Start(7, 7);
        EXPECT_EQ(game.flightActive, 0);
        EXPECT_EQ(game.autoAssembling, 0);
        EXPECT_TRUE(host.buttons[PictureCommand].enabled);
        EXPECT_FALSE(host.buttons[AssembleCommand].hidden);
        // The mouse works again.
        Piece* group = game.puzzle.groupOrder[0].get();
        Isolate({group});
        PlaceAt(group, 300, 300);
        const Point at = InsidePoint(group);
        LeftDown(at.first, at.second);
        Move(at.first + 10, at.second);
        LeftUp(at.first + 10, at.second);
        EXPECT_EQ(Position(group), Point(310, 300));
    }
}

TEST_F(AssemblyTest, ManualJoinLeavesTheToolbarAloneUntilItsArrivalEnablesIt) {
    Start(7, 7);
    const auto before = host.buttons;  // a still picture has its animation buttons disabled
    ASSERT_FALSE(before.at(23).enabled);
    KeyUp('J');
    ASSERT_EQ(game.flightActive, 1);
    EXPECT_EQ(Seconds(), 21u);
    for (const auto& [command, button] : before) {
        EXPECT_EQ(host.buttons[command].enabled, button.enabled) << command;
        EXPECT_EQ(host.buttons[command].hidden, button.hidden) << command;
    }
    KeyUp('J');  // one flight at a time
    EXPECT_EQ(Seconds(), 21u);
    ASSERT_GE(RunUntilQuiet(100), 0);
    EXPECT_EQ(game.puzzle.groupCount, 48);
    ExpectToolbarIdle();
}

TEST_F(AssemblyTest, AssemblesAWholePuzzleOntoItsOutline) {
    Start(7, 7);
    KeyUp('A');
    ASSERT_GE(RunUntilQuiet(5000), 0);
    ASSERT_EQ(game.puzzle.groupCount, 1);
    host.Tick();  // the frame after the last arrival lays the picture down
    const Piece* whole = game.puzzle.groupOrder[0].get();
    EXPECT_EQ(whole->groupSize, 49);
    for (const Piece* p = whole; p; p = p->next.get()) {
        EXPECT_EQ(p->record->rotation, 0);
        EXPECT_EQ(p->record->x, game.pictureLeft + p->record->homeX);
        EXPECT_EQ(p->record->y, game.pictureTop + p->record->homeY);
    }
    // 60 s for the start and 21 s for each of the 48 joins.
    EXPECT_EQ(Seconds(), 60u + 48u * 21u);
    EXPECT_EQ(game.autoAssembling, 0);
    ExpectToolbarIdle();
}

TEST_F(AssemblyTest, StoppingDuringAFlightLetsItJoinThenStops) {
    Start(7, 7);
    KeyUp('A');
    EXPECT_FALSE(host.buttons[RestoreCommand].enabled);
    EXPECT_TRUE(host.buttons[AssembleCommand].hidden);
    host.RunPosted();
    ASSERT_EQ(game.flightActive, 1);
    EXPECT_EQ(Seconds(), 81u);

    KeyUp('A');  // stop while flying
    EXPECT_EQ(game.autoAssembling, 0);
    EXPECT_EQ(Seconds(), 81u);
    EXPECT_FALSE(host.buttons[RestoreCommand].enabled);  // the toolbar waits for the arrival
    ASSERT_GE(RunUntilQuiet(100), 0);
    EXPECT_EQ(game.puzzle.groupCount, 48);
    EXPECT_TRUE(host.posted.empty());
    ExpectToolbarIdle();

    KeyUp('A');
    EXPECT_EQ(Seconds(), 141u);
}

TEST_F(AssemblyTest, TopGroupCastsNoShadowWhileAssembling) {
    Start(7, 7);
    Piece* top = game.puzzle.groupOrder[0].get();
    Isolate({top});
    TurnTo(top, 0);
    PlaceAt(top, 300, 300);
    // A spot of the shadow: the piece's centre moved by the shadow's offset, off the piece itself.
    const int d = 16 * 48 / 49;
    const Point centre = InsidePoint(top);
    int x = centre.first + d, y = centre.second + d;
    while (top->HitTest(x, y)) {
        ++x;
        ++y;
    }
    ASSERT_TRUE(top->HitTest(x - d, y - d));
    host.Tick();
    const std::uint16_t shadowed = FramePixel(x, y);
    KeyUp('A');  // its first join waits in the queue
    host.Tick();
    const std::uint16_t plain = FramePixel(x, y);
    EXPECT_NE(shadowed, plain);
    EXPECT_EQ(shadowed, Halve(plain));
}

TEST_F(AssemblyTest, NoNeighbourLeftStartsNoFlightAndCostsNothing) {
    Start(2, 1);
    KeyUp('J');
    ASSERT_GE(RunUntilQuiet(100), 0);
    ASSERT_EQ(game.puzzle.groupCount, 1);
    game.puzzle.elapsedMs = 0;
    KeyUp('J');
    EXPECT_EQ(game.flightActive, 0);
    EXPECT_EQ(game.puzzle.groupOrder[0]->command, 0u);
    EXPECT_EQ(Seconds(), 0u);
}

}  // namespace
