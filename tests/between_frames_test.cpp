// Frames between ticks through the fake host: which mouse actions ask for one (the magnifier's drag
// too), that it shows the play as a tick would without advancing the clock, the flight, the video, the
// blinking outline or the join flash, and that a burst of moves gets one frame per refresh.
#include <gtest/gtest.h>

#include <functional>

#include "play/Join.h"
#include "play/Layout.h"
#include "play/SaveRestore.h"
#include "play_fixture.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

class BetweenFramesTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Start(7, 7);
    }
    // A frame between ticks, as a refresh delivers it even when nothing asked for one.
    void Redraw() { host.Send(WindowId::PlayField, MsgRedraw); }
    // Lays b exactly against a, both upright, with a at (x, y).
    static void LayTogether(Piece* a, Piece* b, int x, int y) {
        TurnTo(a, 0);
        TurnTo(b, 0);
        PlaceAt(a, x, y);
        PlaceAt(b, x + b->record->homeX - a->record->homeX, y + b->record->homeY - a->record->homeY);
    }
    // Pixels that are white in one frame and something else in the other.
    static int WhiteOnlyIn(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& other) {
        int n = 0;
        for (std::size_t i = 0; i + 1 < frame.size(); i += 2)
            n += frame[i] == 0xFF && frame[i + 1] == 0xFF && (other[i] != 0xFF || other[i + 1] != 0xFF) ? 1 : 0;
        return n;
    }

    TempFolder folder;  // for saved puzzles
};

TEST_F(BetweenFramesTest, MouseActionsThatChangeTheFieldAskForAFrameOthersDoNot) {
    // With a group laid at (300, 250), p a point on it, and a second group far from it.
    using Step = std::function<void(Point p)>;
    const auto none = [](Point) {};
    const auto press = [this](Point p) { LeftDown(p.first, p.second); };
    const auto holdSelection = [this](Point) {
        RightDown(250, 200);
        RightUp(420, 380);
        LeftDown(300, 300);  // inside the rectangle: carrying
    };
    struct Case {
        const char* name;
        Step before;
        Step action;
        bool shows;
    };
    const Case cases[] = {
        {"drag move", press, [this](Point p) { Move(p.first + 9, p.second - 4); }, true},
        {"move on the spot while dragging", press, [this](Point p) { Move(p.first, p.second); }, false},
        {"move without a press", none, [this](Point p) { Move(p.first + 9, p.second - 4); }, false},
        {"drag move during a flight",
         [this](Point p) {
             LeftDown(p.first, p.second);
             game.flightActive = true;
         },
         [this](Point p) { Move(p.first + 9, p.second - 4); }, false},
        {"press on the top group", none, press, false},
        {"press that raises a lower group", [this](Point) { RaiseGroup(game, 1); }, press, true},
        {"right press turns the group at the pointer", none, [this](Point p) { RightDown(p.first, p.second); }, true},
        {"right press on empty field starts a rectangle", none, [this](Point) { RightDown(100, 100); }, true},
        {"rectangle's corner follows the mouse", [this](Point) { RightDown(100, 100); },
         [this](Point) { Move(180, 140); }, true},
        {"rectangle released",
         [this](Point) {
             RightDown(250, 200);
             Move(420, 380);
         },
         [this](Point) { RightUp(420, 380); }, true},
        {"carried selection moves", holdSelection, [this](Point) { Move(310, 305); }, true},
        {"carried selection refused at the field's edge", holdSelection, [this](Point) { Move(300, 90); }, false},
        {"magnifier dragged",
         [this](Point) {
             game.puzzle.magnifier.shown = true;
             game.puzzle.magnifier.x = 450;
             game.puzzle.magnifier.y = 50;
             LeftDown(600, 200);  // on its glass
         },
         [this](Point) { Move(610, 205); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 7);
        game.flightActive = false;
        game.puzzle.magnifier.shown = false;
        Piece* group = game.puzzle.groupOrder[0].get();
        Isolate({group, game.puzzle.groupOrder[1].get()});
        PlaceAt(game.puzzle.groupOrder[1].get(), 600, 450);
        PlaceAt(group, 300, 250);
        const Point at = InsidePoint(group);
        c.before(at);
        host.Tick();  // shows everything so far and answers any request
        ASSERT_FALSE(host.redrawPending);
        const std::vector<std::uint8_t> shown = host.lastFrame;
        const std::uint64_t elapsed = game.puzzle.elapsedMs;

        c.action(at);
        EXPECT_EQ(host.redrawPending, c.shows);
        if (!c.shows)
            continue;
        const int presented = host.framesPresented;
        ASSERT_TRUE(host.Refresh());
        EXPECT_EQ(host.framesPresented, presented + 1);
        EXPECT_NE(host.lastFrame, shown);
        EXPECT_EQ(game.puzzle.elapsedMs, elapsed);
    }
}

TEST_F(BetweenFramesTest, DraggedGroupShowsWhereTheNextTickWouldDrawIt) {
    Piece* group = game.puzzle.groupOrder[4].get();
    Isolate({group, game.puzzle.groupOrder[0].get()});
    PlaceAt(game.puzzle.groupOrder[0].get(), 500, 300);
    PlaceAt(group, 200, 200);
    host.Tick();
    const Point at = InsidePoint(group);
    LeftDown(at.first, at.second);
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        Move(at.first + 13 * step, at.second + 7 * step);
        ASSERT_TRUE(host.Refresh());
        const std::vector<std::uint8_t> between = host.lastFrame;
        host.Tick();  // nothing the tick paces changes on a still, untimed picture
        EXPECT_EQ(host.lastFrame, between);
    }
}

TEST_F(BetweenFramesTest, ANewPictureIsShownAtTheNextRefreshWithoutATick) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"new game", [this] { Start(7, 7); }},
        {"picture made larger", [this] { GrowPicture(game); }},
        {"saved puzzle restored",
         [this] {
             host.saveAnswer = folder.File("game.pzq");
             ASSERT_TRUE(SavePuzzle(game));
             ASSERT_TRUE(RestorePuzzle(game, host.saveAnswer));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 7);
        PlaceAt(game.puzzle.groupOrder[0].get(), 200, 200);
        host.Tick();
        c.change();
        EXPECT_EQ(game.pictureCurrent, 0);
        const int presented = host.framesPresented;
        // The change asks for its frame by itself, and that frame draws the new picture whole.
        ASSERT_TRUE(host.Refresh());
        EXPECT_EQ(host.framesPresented, presented + 1);
        EXPECT_EQ(game.pictureCurrent, 1);
        EXPECT_EQ(host.lastFrame, WholeFrame());
        // The picture is still: the next tick finds nothing to draw.
        host.Tick();
        EXPECT_EQ(host.framesPresented, presented + 1);
        const Point at = InsidePoint(game.puzzle.groupOrder[0].get());
        LeftDown(at.first, at.second);
        Move(at.first + 10, at.second + 10);
        ASSERT_TRUE(host.Refresh());
        EXPECT_EQ(host.framesPresented, presented + 2);
        EXPECT_EQ(host.lastFrame, WholeFrame());
    }
}

TEST_F(BetweenFramesTest, FramesBetweenTicksAdvanceNeitherTheClockNorTheVideo) {
    // The built-in puzzle: a video with the clock in the caption.
    NewGame(game, game.startupPuzzle.header);
    ASSERT_EQ(game.puzzle.clockShown, 1);
    const auto pictureShown = [this] {
        return std::vector<std::uint8_t>(game.pictureImage.bits,
                                         game.pictureImage.bits + game.pictureImage.pitch * game.pictureImage.height);
    };
    host.Tick();
    host.Tick();
    const std::vector<std::uint8_t> picture = pictureShown();
    const std::uint64_t elapsed = game.puzzle.elapsedMs;
    const std::size_t captions = host.captions.size();

    Piece* group = game.puzzle.groupOrder[0].get();
    Isolate({group});
    PlaceAt(group, 300, 250);
    const Point at = InsidePoint(group);
    LeftDown(at.first, at.second);
    for (int step = 1; step <= 5; ++step) {
        host.tick += 10;
        Move(at.first + 5 * step, at.second);
        ASSERT_TRUE(host.Refresh());
    }
    EXPECT_EQ(pictureShown(), picture);
    EXPECT_EQ(game.puzzle.elapsedMs, elapsed);
    EXPECT_EQ(host.captions.size(), captions);

    // The next tick counts the whole time since the last one and shows the video's next frame.
    host.Tick();
    EXPECT_EQ(game.puzzle.elapsedMs, elapsed + 50 + 66);
    EXPECT_NE(pictureShown(), picture);
    EXPECT_EQ(host.captions.size(), captions + 1);
}

TEST_F(BetweenFramesTest, FlyingGroupMovesOnlyWithTheTicks) {
    ASSERT_EQ(game.puzzle.groupCount, 49);
    host.Tick();
    KeyUp('J');
    ASSERT_EQ(game.flightActive, 1);
    Piece* flying = game.puzzle.groupOrder[0].get();
    const Point start = Position(flying);
    Redraw();
    Redraw();
    EXPECT_EQ(Position(flying), start);
    host.Tick();
    EXPECT_NE(Position(flying), start);
}

TEST_F(BetweenFramesTest, OutlineKeepsTheColourOfTheLastTick) {
    Piece* piece = game.puzzle.groupOrder[0].get();
    Isolate({piece});
    PlaceAt(piece, 300, 250);
    RightDown(200, 150);
    Move(300, 250);
    RightUp(400, 350);
    ASSERT_EQ(game.puzzle.selectionCount, 1);
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        host.Tick();
        const std::uint16_t colour = FramePixel(200, 150);
        const std::uint32_t phase = game.blinkPhase;
        Redraw();
        Redraw();
        EXPECT_EQ(FramePixel(200, 150), colour);
        EXPECT_EQ(FramePixel(400, 350), colour);
        EXPECT_EQ(game.blinkPhase, phase);
    }
    host.Tick();
    const std::uint16_t colour = FramePixel(200, 150);
    host.Tick();
    EXPECT_EQ(FramePixel(200, 150), colour ^ 0xFFFF);  // the ticks still blink it
}

TEST_F(BetweenFramesTest, SeamOfAJoinInADragShowsFromTheNextTickForThatWholeTick) {
    Piece* a = GroupOf(16);
    Piece* b = GroupOf(17);
    Isolate({a, b});
    LayTogether(a, b, 260, 210);
    b->MoveBy(30, 20);
    Raise(b);
    host.Tick();
    const Point at = InsidePoint(b);
    LeftDown(at.first, at.second);
    Move(at.first - 29, at.second - 19);  // (1, 1) off its place: it snaps
    ASSERT_EQ(game.puzzle.groupCount, 48);
    ASSERT_EQ(game.puzzle.joinFlash.state, JoinFlash::Armed);

    // Until the tick the seam waits, armed.
    ASSERT_TRUE(host.Refresh());
    const std::vector<std::uint8_t> beforeTick = host.lastFrame;
    EXPECT_EQ(game.puzzle.joinFlash.state, JoinFlash::Armed);
    host.Tick();
    const std::vector<std::uint8_t> flash = host.lastFrame;
    EXPECT_EQ(game.puzzle.joinFlash.state, JoinFlash::Shown);
    const int seam = WhiteOnlyIn(flash, beforeTick);
    EXPECT_GT(seam, a->record->height / 3);
    // Until the next tick every frame keeps it.
    Redraw();
    EXPECT_EQ(host.lastFrame, flash);
    host.Tick();
    const std::vector<std::uint8_t> after = host.lastFrame;
    EXPECT_EQ(WhiteOnlyIn(flash, after), seam);
    Redraw();
    EXPECT_EQ(host.lastFrame, after);
}

TEST_F(BetweenFramesTest, ManyMovesGetOneFramePerRefresh) {
    Piece* group = game.puzzle.groupOrder[0].get();
    Isolate({group});
    PlaceAt(group, 200, 200);
    const Point at = InsidePoint(group);
    LeftDown(at.first, at.second);
    host.Tick();
    for (int refresh = 1; refresh <= 3; ++refresh) {
        SCOPED_TRACE(refresh);
        const int presented = host.framesPresented;
        for (int i = 1; i <= 20; ++i)
            Move(at.first + 20 * refresh + i, at.second);
        EXPECT_TRUE(host.Refresh());
        EXPECT_FALSE(host.Refresh());
        EXPECT_EQ(host.framesPresented, presented + 1);
        EXPECT_EQ(Position(group), Point(200 + 20 * refresh + 20, 200));
    }
    // A tick's frame shows the moves made before it: the refresh after it has nothing to draw.
    Move(at.first + 100, at.second + 5);
    ASSERT_TRUE(host.redrawPending);
    host.Tick();
    EXPECT_FALSE(host.Refresh());
}

}  // namespace
