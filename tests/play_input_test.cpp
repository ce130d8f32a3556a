// The play handler through the fake host: picking and raising, dragging, turning at the pointer, the
// key commands with their penalties and switches, and the states in which input is ignored.
#include <gtest/gtest.h>

#include "platform/Commands.h"
#include "play/PlayFrame.h"
#include "play/PlaySwitches.h"
#include "play_fixture.h"

using namespace tolvi;

namespace {

class PlayInputTest : public PlayFixture {
protected:
    void SetUp() override {
        // The fixture has to start the game before Start can cut the 49 pieces. Start seeds the
        // random source with a fixed number and sets elapsedMs to 0, so each test begins with the
        // same puzzle and no penalties.
        PlayFixture::SetUp();
        Start(7, 7);
    }
};

TEST_F(PlayInputTest, PressOnOverlapTakesTheHigherGroupAndRaisesItBeforeAnyMove) {
    const std::vector<Piece*> before = Order();
    // A smaller index in groupOrder lies higher, so before[3] covers before[5]. Isolate moves
    // groups without changing the order.
    Piece* higher = before[3];
    Piece* lower = before[5];
    Isolate({higher, lower});
    TurnTo(higher, 0);
    TurnTo(lower, 0);
    PlaceAt(higher, 300, 250);
    PlaceAt(lower, 300, 250);
    const Point at = InsidePoint(higher);
    ASSERT_TRUE(lower->HitTest(at.first, at.second));

    LeftDown(at.first, at.second);
    const std::vector<Piece*> after = Order();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], higher);
    // Raising takes index 3 out and puts it in front, so 0 to 2 become 1 to 3 and everything from
    // 4 on keeps its index.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(after[i], before[i - 1]) << i;  // the groups above it went one place down
    for (std::size_t i = 4; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(Position(higher), Point(300, 250));
    EXPECT_EQ(game.puzzle.dragging, 1);
}

TEST_F(PlayInputTest, PressOnATransparentCornerPassesToTheGroupBelow) {
    Piece* top = game.puzzle.groupOrder[0].get();
    Piece* below = game.puzzle.groupOrder[1].get();
    Isolate({top, below});
    PlaceAt(top, 300, 250);
    const Point hole = TransparentPoint(top);
    // Lay the lower group so that a point of its mask lies under the hole.
    const Point inside = InsidePoint(below);
    // Both points are field coordinates, so moving the group by their difference puts a solid
    // point of its mask under the hole. The press must test masks, since both boxes contain the
    // point.
    below->MoveBy(hole.first - inside.first, hole.second - inside.second);
    ASSERT_TRUE(below->HitTest(hole.first, hole.second));

    LeftDown(hole.first, hole.second);
    EXPECT_EQ(game.puzzle.groupOrder[0].get(), below);
    EXPECT_EQ(game.puzzle.groupOrder[1].get(), top);
}

TEST_F(PlayInputTest, DragMovesTheTopGroupByTheMouseUntilRelease) {
    Piece* group = game.puzzle.groupOrder[4].get();
    Isolate({group});
    PlaceAt(group, 200, 200);
    const Point at = InsidePoint(group);
    LeftDown(at.first, at.second);
    Move(at.first + 7, at.second - 3);
    Move(at.first + 40, at.second + 25);
    Move(at.first + 41, at.second + 26);
    LeftUp(at.first + 41, at.second + 26);
    EXPECT_EQ(game.puzzle.groupOrder[0].get(), group);
    // The group follows the pointer's whole way from the press: 200 + 41 and 200 + 26, whatever
    // the steps in between. The release comes at the last position and adds nothing.
    EXPECT_EQ(Position(group), Point(241, 226));
    EXPECT_EQ(group->boxX, 241);
    Move(at.first + 100, at.second + 100);  // after the release the group stays
    EXPECT_EQ(Position(group), Point(241, 226));
}

TEST_F(PlayInputTest, PressOnEmptyFieldPicksNothing) {
    Piece* group = game.puzzle.groupOrder[0].get();
    Isolate({group});
    PlaceAt(group, 500, 400);
    const std::vector<Piece*> before = Order();
    LeftDown(50, 50);
    Move(80, 80);
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(Position(group), Point(500, 400));
}

TEST_F(PlayInputTest, RightPressRaisesAndTurnsAboutThePointerOnlyWhenTurningIsAllowed) {
    for (const bool turning : {true, false}) {
        SCOPED_TRACE(turning);
        // Start replaces the puzzle, so the group is looked up afresh after it in each pass.
        Start(7, 7, turning);
        Piece* group = game.puzzle.groupOrder[6].get();
        Isolate({group});
        TurnTo(group, 0);
        PlaceAt(group, 300, 200);
        // This reference shows the live record, with its values after the turn, so the old width
        // and height are copied first.
        const PieceRecord& r = *group->record;
        const int w = r.width, h = r.height;
        const Point at = InsidePoint(group);

        RightDown(at.first, at.second);
        EXPECT_EQ(game.puzzle.groupOrder[0].get(), group);
        EXPECT_EQ(game.puzzle.rubberBand, 0);
        if (turning) {
            EXPECT_EQ(r.rotation, 1);
            EXPECT_EQ(r.width, h);
            EXPECT_EQ(r.height, w);
            // A clockwise quarter turn about the pointer.
            EXPECT_EQ(r.x, at.first + at.second - 200 - h);
            EXPECT_EQ(r.y, at.second - at.first + 300);
        } else {
            EXPECT_EQ(r.rotation, 0);
            EXPECT_EQ(Position(group), Point(300, 200));
        }
        RightUp(at.first, at.second);
    }
}

TEST_F(PlayInputTest, MouseIsIgnoredWhileAFlightRunsButPreviewSoundAndAnimationWork) {
    KeyUp('J');
    ASSERT_EQ(game.flightActive, 1);
    Piece* flying = game.puzzle.groupOrder[0].get();
    const std::vector<Piece*> order = Order();
    std::vector<Point> positions;
    for (Piece* g : order)
        positions.push_back(Position(g));
    // The test runs no frame between the key and these events, so the flight is still on for every
    // group tried and a change of place could come only from the mouse.
    for (Piece* g : order) {
        const Point at = InsidePoint(g);
        LeftDown(at.first, at.second);
        Move(at.first + 30, at.second + 30);
        LeftUp(at.first + 30, at.second + 30);
        RightDown(at.first, at.second);
        RightUp(at.first, at.second);
    }
    EXPECT_EQ(Order(), order);
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(Position(order[i]), positions[i]) << i;
    EXPECT_EQ(game.puzzle.rubberBand, 0);
    EXPECT_EQ(flying->command, CommandMove);

    KeyDown('V');
    KeyUp('P');
    KeyUp('S');
    EXPECT_EQ(game.puzzle.previewShown, 1);
    EXPECT_EQ(game.puzzle.animationPlaying, 0);
    // Stopping the animation takes the counter from 0 to -1 and the sound key brings it back to 0,
    // so 0 here means both keys worked.
    EXPECT_EQ(game.puzzle.soundCounter, 0);
}

TEST_F(PlayInputTest, EveryKeyIsIgnoredInSelectionMode) {
    struct Case {
        const char* name;
        std::uint32_t message;
        std::uint32_t key;
    };
    const Case cases[] = {
        {"V", MsgKeyDown, 'V'}, {"J", MsgKeyUp, 'J'}, {"R", MsgKeyUp, 'R'},
        {"A", MsgKeyUp, 'A'},   {"P", MsgKeyUp, 'P'}, {"S", MsgKeyUp, 'S'},
    };
    Piece* group = game.puzzle.groupOrder[0].get();
    Isolate({group});
    TurnTo(group, 3);
    PlaceAt(group, 500, 300);
    const std::uint8_t sound = game.puzzle.soundOn;
    // Selection mode has two states: the rectangle follows the pointer while the right button is
    // down, and groups are held after it is let go. Both must block the keys.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "selection held" : "rectangle being drawn");
        RightDown(450, 250);
        if (held) {
            RightUp(700, 500);  // takes the group
            ASSERT_EQ(game.puzzle.selectionCount, 1);
        } else {
            Move(700, 500);
            ASSERT_EQ(game.puzzle.rubberBand, 1);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Sent with the message of its case, as V acts on the press of the key and the others
            // on its release.
            host.Send(WindowId::Main, c.message, c.key);
            EXPECT_EQ(game.puzzle.elapsedMs, 0u);
            EXPECT_EQ(game.puzzle.previewShown, 0);
            EXPECT_EQ(game.puzzle.animationPlaying, 1);
            EXPECT_EQ(game.puzzle.soundOn, sound);
            EXPECT_EQ(game.puzzle.soundCounter, 0);
            EXPECT_EQ(game.autoAssembling, 0);
            EXPECT_EQ(game.flightActive, 0);
            EXPECT_TRUE(host.posted.empty());
            EXPECT_EQ(group->record->rotation, 3);
        }
        // Nothing lies at (20, 20), so the new rectangle takes no group and the next pass starts
        // with neither a selection nor a rectangle.
        RightDown(20, 20);  // releases the selection, starts a new rectangle
        RightUp(20, 20);
        ASSERT_EQ(game.puzzle.selectionCount, 0);
        ASSERT_EQ(game.puzzle.rubberBand, 0);
    }
    KeyUp('R');  // out of selection mode the keys work again
    EXPECT_EQ(group->record->rotation, 0);
}

TEST_F(PlayInputTest, PreviewCostsTwoSecondsOnlyWhenSwitchedOn) {
    KeyDown('V');
    EXPECT_EQ(game.puzzle.previewShown, 1);
    // Three presses: on, off, on. The total is still 2 after the second, so switching off is free.
    KeyDown('V');
    EXPECT_EQ(game.puzzle.previewShown, 0);
    EXPECT_EQ(Seconds(), 2u);
    KeyDown('V');
    EXPECT_EQ(Seconds(), 4u);
}

TEST_F(PlayInputTest, PreviewLiesAboveEveryGroupButTheTopOne) {
    Piece* top = game.puzzle.groupOrder[0].get();
    Piece* below = game.puzzle.groupOrder[1].get();
    Isolate({top, below});
    // The mask is laid out for the unturned piece, so the row times width lookup below and the
    // step from homeX and homeY hold only at rotation 0.
    TurnTo(top, 0);
    PlaceAt(below, game.pictureLeft + 300, game.pictureTop + 200);
    PlaceAt(top, game.pictureLeft + 100, game.pictureTop + 100);
    const Point onBelow = InsidePoint(below);
    const Point onTop = InsidePoint(top);
    auto picturePixel = [this](int x, int y) { return game.pictureImage.Row16(y)[x]; };
    KeyDown('V');
    host.Tick();
    EXPECT_EQ(FramePixel(onBelow.first, onBelow.second),
              picturePixel(onBelow.first - game.pictureLeft, onBelow.second - game.pictureTop));
    // The top group shows its own piece of the picture, not the place it covers.
    const PieceRecord& r = *top->record;
    // A pixel with mask code 160 is expected as 0; any other comes from the piece's home in the
    // picture plus its offset in the piece.
    const std::uint16_t own =
        r.mask[static_cast<std::size_t>(onTop.second - r.y) * r.width + (onTop.first - r.x)] == 160
            ? 0
            : picturePixel(r.homeX + onTop.first - r.x, r.homeY + onTop.second - r.y);
    // If both places had the same colour, the frame could not tell the top group from the preview,
    // and the check after this would prove nothing.
    ASSERT_NE(own, picturePixel(onTop.first - game.pictureLeft, onTop.second - game.pictureTop));
    EXPECT_EQ(FramePixel(onTop.first, onTop.second), own);
    KeyDown('V');
    host.Tick();
    EXPECT_NE(FramePixel(onBelow.first, onBelow.second),
              picturePixel(onBelow.first - game.pictureLeft, onBelow.second - game.pictureTop));
}

TEST_F(PlayInputTest, UprightKeyCostsFiveSecondsPerQuarterTurn) {
    struct Case {
        int rotation;
        std::uint64_t seconds;
    };
    // R turns clockwise until the rotation is 0, so rotation 1 needs three turns, 3 * 5 = 15
    // seconds, and rotation 3 just one.
    for (const Case c : {Case{0, 0}, Case{1, 15}, Case{2, 10}, Case{3, 5}}) {
        SCOPED_TRACE(c.rotation);
        game.puzzle.elapsedMs = 0;
        Piece* top = game.puzzle.groupOrder[0].get();
        TurnTo(top, c.rotation);
        PlaceAt(top, 300, 200);
        KeyUp('R');
        EXPECT_EQ(top->record->rotation, 0);
        EXPECT_EQ(Seconds(), c.seconds);
    }
}

TEST_F(PlayInputTest, UprightKeyBringsTheGroupBackIntoTheField) {
    Piece* top = game.puzzle.groupOrder[0].get();
    TurnTo(top, 1);
    // Here the group hangs over the left and bottom edges; after the turn its box has to be pushed
    // back until it touches both, at 0 and 600.
    PlaceAt(top, -60, 580);
    KeyUp('R');
    EXPECT_EQ(top->boxX, 0);
    EXPECT_EQ(top->boxY + top->boxHeight, 600);
}

TEST_F(PlayInputTest, JoinPenaltyGrowsWithTheTruncatedLogarithmOfThePieces) {
    struct Case {
        int cols, rows;
        std::uint64_t seconds;
    };
    // ln 2 = 0.69, ln 3 = 1.10, ln 20 = 3.00 (just under), ln 21 = 3.04, ln 49 = 3.89, ln 1200 = 7.09.
    for (const Case c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{3, 1, 7}, Case{5, 4, 14}, Case{7, 3, 21}, Case{7, 7, 21},
                         Case{40, 30, 49}}) {
        SCOPED_TRACE(c.cols * c.rows);
        // The penalty reads the product of cols and rows, so setting these is enough and no puzzle
        // has to be cut. It is 7 seconds times the logarithm cut to a whole number: 20 pieces give
        // 2 and so 14 seconds, 21 give 3 and so 21 seconds, as do 49.
        game.puzzle.cols = c.cols;
        game.puzzle.rows = c.rows;
        game.puzzle.elapsedMs = 0;
        AddPenalty(game.puzzle, 2);
        EXPECT_EQ(Seconds(), c.seconds);
    }
}

TEST_F(PlayInputTest, AssemblyKeyStartsAtSixtySecondsAndStopsForFree) {
    KeyUp('A');
    EXPECT_EQ(game.autoAssembling, 1);
    EXPECT_EQ(Seconds(), 60u);
    // The key posts one release of J, the message that starts a join; during assembly each arrival
    // posts the next one.
    ASSERT_EQ(host.posted.size(), 1u);
    EXPECT_EQ(host.posted[0].message, MsgKeyUp);
    EXPECT_EQ(host.posted[0].wParam, WParam('J'));
    EXPECT_TRUE(host.buttons[AssembleCommand].hidden);
    EXPECT_FALSE(host.buttons[StopAssemblyCommand].hidden);
    EXPECT_FALSE(host.buttons[PictureCommand].enabled);

    KeyUp('A');
    EXPECT_EQ(game.autoAssembling, 0);
    EXPECT_EQ(Seconds(), 60u);
    KeyUp('A');
    EXPECT_EQ(Seconds(), 120u);
}

TEST_F(PlayInputTest, SoundAndAnimationSwitchesShareOneCounter) {
    struct Step {
        std::uint32_t key;
        std::int32_t counter;
        std::uint8_t soundOn;
        std::uint8_t playing;
    };
    // Stop the animation (silent), sound on, play the animation, sound key again: the sound stays on.
    const Step steps[] = {{'P', -1, 0, 0}, {'S', 0, 1, 0},  {'P', 1, 1, 1},
                          {'S', 0, 1, 1},  {'S', -1, 0, 1}, {'S', 0, 1, 1}};
    ASSERT_EQ(game.puzzle.soundCounter, 0);
    // The sound is on just when the counter is 0 or more. Playing the animation adds one and
    // stopping it takes one away; the sound key goes to 0 from either -1 or 1, and from 0 to -1.
    // That is why at 1 it changes the counter but not the sound.
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << char(s.key) << " to " << s.counter);
        KeyUp(s.key);
        EXPECT_EQ(game.puzzle.soundCounter, s.counter);
        EXPECT_EQ(game.puzzle.soundOn, s.soundOn);
        EXPECT_EQ(game.puzzle.animationPlaying, s.playing);
        // The sound pair shows the state, the animation pair the action that is available.
        EXPECT_EQ(host.buttons[SoundOnCommand].hidden, !s.soundOn);
        EXPECT_EQ(host.buttons[SoundOffCommand].hidden, s.soundOn != 0);
        EXPECT_EQ(host.buttons[PlayAnimationCommand].hidden, s.playing != 0);
        EXPECT_EQ(host.buttons[StopAnimationCommand].hidden, !s.playing);
    }
    EXPECT_EQ(Seconds(), 0u);
}

TEST(DrawFrameRectTest, ClipsEachLineToTheImage) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        const char* expected;  // '#' where the outline lies
    };
    // Both corners belong to the outline, so (1, 1) to (4, 3) covers four columns and three rows.
    // Each side is clipped by itself: a side beyond the image is left out, not moved to the
    // border, so a frame around the whole image draws nothing.
    const Case cases[] = {
        {"inside", 1, 1, 4, 3,
         "......"
         ".####."
         ".#..#."
         ".####."
         "......"},
        {"corners swapped", 4, 3, 1, 1,
         "......"
         ".####."
         ".#..#."
         ".####."
         "......"},
        {"left and top outside", -3, -2, 2, 2,
         "..#..."
         "..#..."
         "###..."
         "......"
         "......"},
        {"right and bottom outside", 3, 2, 9, 7,
         "......"
         "......"
         "...###"
         "...#.."
         "...#.."},
        {"around the image", -1, -1, 6, 5,
         "......"
         "......"
         "......"
         "......"
         "......"},
        {"one pixel", 2, 2, 2, 2,
         "......"
         "......"
         "..#..."
         "......"
         "......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Padded rows: the padding must stay untouched.
        Image image;
        // A pitch of 16 bytes holds eight 16-bit pixels for a row of six, which leaves two of
        // padding at x = 6 and 7.
        ASSERT_TRUE(AllocateImage(image, 6, 5, 16, 16));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x)
                image.Row16(y)[x] = 0x1234;
        DrawFrameRect(&image, c.x0, c.y0, c.x1, c.y1, 0xF800);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(image.Row16(y)[x], c.expected[y * 6 + x] == '#' ? 0xF800 : 0x1234) << x << "," << y;
            EXPECT_EQ(image.Row16(y)[6], 0x1234);
            EXPECT_EQ(image.Row16(y)[7], 0x1234);
        }
        FreeImage(image);
    }
}

}  // namespace
