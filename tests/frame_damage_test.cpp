// Frames that compose only what changed: after moves, turns, joins, flights, selections and magnifier
// moves, the kept back buffer and the screen are the frame a whole recomposition gives.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "jpeg_test_support.h"
#include "play/Sorting.h"
#include "play_fixture.h"

using namespace tolvi;

namespace {

class FrameDamageTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // A picture of its own in which neighbouring pixels differ, so that a piece drawn from the wrong
        // place or a stale pixel shows.
        constexpr int W = 640, H = 480;
        std::vector<std::uint8_t> samples(static_cast<std::size_t>(W) * H * 3);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                std::uint8_t* s = samples.data() + (static_cast<std::size_t>(y) * W + x) * 3;
                s[0] = static_cast<std::uint8_t>(x * 7 + y * 3);
                s[1] = static_cast<std::uint8_t>((x ^ y) * 5);
                s[2] = static_cast<std::uint8_t>(x * y / 16);
            }
        const std::vector<std::uint8_t> jpeg = jpegtest::EncodeJpeg(samples, W, H, 3, JCS_RGB);
        std::ofstream(game.programDirectory + StillPicture, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }

    // The back buffer and the screen against the whole frame; the first differing pixel is reported.
    void ExpectWhole(const std::string& step) {
        const std::vector<std::uint8_t> whole = WholeFrame();
        ASSERT_FALSE(whole.empty());
        const std::vector<std::uint8_t> kept = Packed(*game.display.BackBuffer());
        const std::vector<std::uint8_t>* screens[] = {&kept, &host.lastFrame};
        for (const std::vector<std::uint8_t>* shown : screens) {
            ASSERT_EQ(shown->size(), whole.size()) << step;
            const auto [at, _] = std::mismatch(shown->begin(), shown->end(), whole.begin());
            if (at != shown->end()) {
                const std::size_t pixel = static_cast<std::size_t>(at - shown->begin()) / 2;
                ADD_FAILURE() << step << (shown == &kept ? ": back buffer" : ": screen") << " differs first at "
                              << pixel % static_cast<std::size_t>(host.lastFrameWidth) << ","
                              << pixel / static_cast<std::size_t>(host.lastFrameWidth);
            }
        }
    }
    // A frame at the next refresh when one was asked for, then a tick's frame; each must be whole.
    void Frames(const std::string& step) {
        if (host.Refresh())
            ExpectWhole(step + " (refresh)");
        host.Tick();
        ExpectWhole(step + " (tick)");
    }
    void Drag(Piece* group, int dx, int dy, int steps) {
        const Point at = InsidePoint(group);
        LeftDown(at.first, at.second);
        for (int i = 1; i <= steps; ++i) {
            Move(at.first + dx * i / steps, at.second + dy * i / steps);
            if (host.Refresh())
                ExpectWhole("drag step " + std::to_string(i));
        }
        LeftUp(at.first + dx, at.second + dy);
    }
};

// Targeted cases, each from a dealt 8 x 6 puzzle, checked after every frame they give.
TEST_F(FrameDamageTest, EachKindOfChangeLeavesTheWholeFrame) {
    struct Case {
        const char* name;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"drag the top group", [this] { Drag(game.puzzle.groupOrder[0].get(), 90, -40, 6); }},
        {"raise a group from below and drag it",
         [this] { Drag(game.puzzle.groupOrder[game.puzzle.groupCount - 1].get(), -70, 55, 5); }},
        {"turn a group",
         [this] {
             const Point at = InsidePoint(game.puzzle.groupOrder[3].get());
             RightDown(at.first, at.second);
             RightUp(at.first, at.second);
         }},
        {"join two pieces",
         [this] {
             Piece* a = GroupOf(0);
             Piece* b = GroupOf(1);
             TurnTo(a, 0);
             TurnTo(b, 0);
             PlaceAt(a, 300, 200);
             PlaceAt(b, 300 + b->record->homeX - a->record->homeX + 1, 200 + b->record->homeY - a->record->homeY);
             Raise(b);
             game.display.MarkAllDamaged();  // the test laid the pieces out by hand
             Drag(b, -1, 0, 1);
             EXPECT_EQ(GroupOf(0), GroupOf(1));
             for (int tick = 0; tick < 3; ++tick)
                 Frames("after the join " + std::to_string(tick));
         }},
        {"fly to a neighbour",
         [this] {
             KeyUp('J');
             for (int tick = 0; tick < 60 && game.flightActive; ++tick)
                 Frames("flight " + std::to_string(tick));
         }},
        {"select, carry, lay out and release",
         [this] {
             Isolate(
                 {game.puzzle.groupOrder[0].get(), game.puzzle.groupOrder[1].get(), game.puzzle.groupOrder[2].get()});
             PlaceAt(game.puzzle.groupOrder[0].get(), 300, 300);
             PlaceAt(game.puzzle.groupOrder[1].get(), 380, 320);
             PlaceAt(game.puzzle.groupOrder[2].get(), 600, 100);
             game.display.MarkAllDamaged();
             Frames("isolated");
             RightDown(250, 250);
             for (int i = 1; i <= 4; ++i) {
                 Move(250 + 60 * i, 250 + 40 * i);
                 Frames("rubber band " + std::to_string(i));
             }
             RightUp(500, 430);
             ASSERT_EQ(game.puzzle.selectionCount, 2);
             Frames("selected");
             LeftDown(400, 400);
             for (int i = 1; i <= 3; ++i) {
                 Move(400 - 20 * i, 400 + 10 * i);
                 Frames("carried " + std::to_string(i));
             }
             LeftUp(340, 430);
             RightDown(350, 350);
             RightUp(350, 350);
             Frames("laid out");
             LeftDown(20, 20);
             LeftUp(20, 20);
         }},
        {"move the magnifier over moving pieces",
         [this] {
             host.Send(WindowId::Main, MsgCommand, 30);
             ASSERT_EQ(game.puzzle.magnifier.shown, 1);
             Frames("magnifier shown");
             const Magnifier& glass = game.puzzle.magnifier;
             const int mx = glass.x + glass.width / 2, my = glass.y + glass.width / 2;
             ASSERT_TRUE(glass.HitTest(mx, my));
             LeftDown(mx, my);
             for (int i = 1; i <= 4; ++i) {
                 Move(mx + 45 * i, my + 30 * i);
                 Frames("magnifier moved " + std::to_string(i));
             }
             LeftUp(mx + 180, my + 120);
             // A group dragged under the glass and out to the field's edge.
             PlaceAt(game.puzzle.groupOrder[0].get(), glass.x + 10, glass.y + 10);
             game.display.MarkAllDamaged();
             Drag(game.puzzle.groupOrder[0].get(), -glass.x - 40, 0, 4);
         }},
        {"show only the edges, gather them, show all",
         [this] {
             KeyUp('E');
             Frames("edges only");
             KeyUp('G');
             for (int tick = 0; tick < 80 && game.spreading; ++tick)
                 Frames("gathering " + std::to_string(tick));
             KeyUp('E');
         }},
        {"spread the pieces out",
         [this] {
             KeyUp('D');
             for (int tick = 0; tick < 80 && game.spreading; ++tick)
                 Frames("spreading " + std::to_string(tick));
         }},
        {"show and hide the picture",
         [this] {
             KeyDown('V');
             Frames("preview shown");
             KeyDown('V');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(8, 6);
        Frames("dealt");
        c.play();
        Frames("after");
    }
}

// A fixed-seed mix of every kind of change, on a turning puzzle and on the built-in video, where a
// tick also changes the pieces under the moving parts of the film: at the film's own size and enlarged,
// where the film's changed squares are scaled to the picture's.
TEST_F(FrameDamageTest, ARandomPlayKeepsTheWholeFrame) {
    struct Case {
        const char* name;
        bool video;
        bool enlarged;
    };
    for (const Case& c :
         {Case{"still", false, false}, Case{"video", true, false}, Case{"video enlarged", true, true}}) {
        SCOPED_TRACE(c.name);
        const bool video = c.video;
        if (video) {
            game.random.Seed(3);
            NewGame(game, game.startupPuzzle.header);
            if (c.enlarged) {
                host.Send(WindowId::Main, MsgCommand, GrowPictureCommand);
                ASSERT_GT(game.pictureWidth, 640);
                ASSERT_NE(game.pictureWidth % 640, 0);
            }
        } else {
            Start(9, 7);
        }
        Frames("dealt");
        std::mt19937 random(2026);
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 120 && !game.finishShown; ++step) {
            const std::string name = "step " + std::to_string(step);
            if (game.flightActive || game.autoAssembling) {
                Frames(name + " flying");
                continue;
            }
            const int x = below(game.playFieldWidth), y = below(game.playFieldHeight);
            switch (below(8)) {
            case 0:
            case 1:
                Drag(game.puzzle.groupOrder[below(game.puzzle.groupCount)].get(), below(161) - 80, below(161) - 80,
                     1 + below(4));
                break;
            case 2:
                RightDown(x, y);
                Move(x + below(200), y + below(150));
                RightUp(x + below(200), y + below(150));
                break;
            case 3: LeftDown(x, y), Move(x + below(40) - 20, y + below(40) - 20), LeftUp(x, y); break;
            case 4: KeyUp('J'); break;
            case 5: host.Send(WindowId::Main, MsgCommand, 30); break;
            case 6: KeyDown('V'); break;
            default: break;
            }
            Frames(name);
        }
    }
}

// A still puzzle at rest draws nothing: ticks compose and present no frame, and the clock still runs.
TEST_F(FrameDamageTest, AStillPuzzleAtRestPresentsNothing) {
    Start(8, 6);
    host.Tick();
    host.Refresh();
    const int presented = host.framesPresented;
    for (int tick = 0; tick < 20; ++tick)
        host.Tick();
    EXPECT_EQ(host.framesPresented, presented);
    // A move of one pixel presents about the group's box, not the field.
    const Point at = InsidePoint(game.puzzle.groupOrder[0].get());
    LeftDown(at.first, at.second);
    Move(at.first + 1, at.second);
    ASSERT_TRUE(host.Refresh());
    EXPECT_EQ(host.framesPresented, presented + 1);
    std::int64_t area = 0;
    for (const Rect& r : host.lastChanged)
        area += r.Area();
    const Rect box = game.puzzle.groupOrder[0]->DrawnArea(game.puzzle.cols * game.puzzle.rows, true);
    EXPECT_GE(area, box.Area());
    EXPECT_LE(area, 2 * (box.x1 - box.x0 + 1) * (box.y1 - box.y0));
    ExpectWhole("one pixel");
}

}  // namespace
