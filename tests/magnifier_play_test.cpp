// The magnifier on the play field, driven as a player would: it takes presses on its visible pixels
// before the pieces, lets presses on its clear pixels through, and is drawn above everything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "play_fixture.h"

using namespace tolvi;

namespace {

class MagnifierPlay : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Start(7, 7);
        host.Send(WindowId::Main, MsgCommand, 30);
        ASSERT_EQ(game.puzzle.magnifier.shown, 1);
    }
    // Puts the magnifier so that its lens pixel (lx, ly) lies on the field point p.
    void PutLensPixelAt(int lx, int ly, Point p) {
        game.puzzle.magnifier.x = p.first - lx;
        game.puzzle.magnifier.y = p.second - ly;
    }
    // A point above and left of (right, bottom) where no piece and no magnifier is hit.
    Point EmptyPoint(int right, int bottom) {
        for (int y = 0; y < bottom; ++y)
            for (int x = 0; x < right; ++x) {
                bool hit = game.puzzle.magnifier.HitTest(x, y);
                for (int i = 0; i < game.puzzle.groupCount && !hit; ++i)
                    hit = game.puzzle.groupOrder[i]->HitTest(x, y) != nullptr;
                if (!hit)
                    return {x, y};
            }
        ADD_FAILURE() << "no empty point";
        return {0, 0};
    }
    std::uint16_t LensColour(int lx, int ly) {
        const Magnifier& m = game.puzzle.magnifier;
        return m.palette[m.lensPixels[ly * m.width + lx]];
    }
};

// Lens pixels of the program's lens: a clear corner, the rim, the middle of the glass, the handle.
struct LensPoint {
    const char* what;
    int lx, ly;
    bool visible;
};
constexpr LensPoint lensPoints[] = {
    {"clear corner", 0, 0, false},
    {"rim", 150, 15, true},
    {"glass", 150, 150, true},
    {"handle", 262, 315, true},
};

TEST_F(MagnifierPlay, ARightPressOpensTheMenuOnVisiblePixelsAndTurnsThePieceBeneathOnClearOnes) {
    for (const LensPoint& lp : lensPoints)
        ASSERT_EQ(LensColour(lp.lx, lp.ly) != Magnifier::ClearColour, lp.visible) << lp.what;
    Piece* group = GroupOf(24);
    Isolate({group});
    PlaceAt(group, 300, 200);
    const Point p = InsidePoint(group);
    for (const LensPoint& lp : lensPoints) {
        PutLensPixelAt(lp.lx, lp.ly, p);
        const std::size_t menusBefore = host.menus.size();
        const int rotationBefore = group->record->rotation;
        host.menuChoice = 139;
        RightDown(p.first, p.second);
        RightUp(p.first, p.second);
        if (lp.visible) {
            ASSERT_EQ(host.menus.size(), menusBefore + 1) << lp.what;
            EXPECT_EQ(host.menus.back().x, p.first) << lp.what;
            EXPECT_EQ(host.menus.back().y, p.second) << lp.what;
            EXPECT_EQ(game.puzzle.magnifier.zoom, 4) << lp.what;
            EXPECT_EQ(group->record->rotation, rotationBefore) << lp.what;
        } else {
            EXPECT_EQ(host.menus.size(), menusBefore) << lp.what;
            EXPECT_EQ(group->record->rotation, (rotationBefore + 1) % 4) << lp.what;
        }
        EXPECT_EQ(game.puzzle.rubberBand, 0) << lp.what;
        host.menuChoice = 0;
        game.puzzle.magnifier.zoom = 2;
    }
}

TEST_F(MagnifierPlay, ALeftPressOnTheRimDragsTheMagnifierAndLeavesThePieceBeneath) {
    Piece* group = game.puzzle.groupOrder[5].get();
    Isolate({group});
    const Point p = InsidePoint(group);
    const Point home = Position(group);
    PutLensPixelAt(150, 15, p);
    const int startX = game.puzzle.magnifier.x, startY = game.puzzle.magnifier.y;

    LeftDown(p.first, p.second);
    EXPECT_EQ(game.puzzle.magnifier.grabbed, 1);
    EXPECT_EQ(game.puzzle.dragging, 0);
    EXPECT_EQ(OrderOf(group), 5);  // not raised
    Move(p.first + 4, p.second - 3);
    Move(p.first + 7, p.second + 5);
    LeftUp(p.first + 7, p.second + 5);
    EXPECT_EQ(game.puzzle.magnifier.x, startX + 7);
    EXPECT_EQ(game.puzzle.magnifier.y, startY + 5);
    EXPECT_EQ(game.puzzle.magnifier.grabbed, 0);
    EXPECT_EQ(Position(group), home);
    Move(p.first + 50, p.second + 50);  // released: it stays
    EXPECT_EQ(game.puzzle.magnifier.x, startX + 7);

    host.Send(WindowId::Main, MsgCommand, 30);  // hidden, the same press takes the piece
    LeftDown(p.first, p.second);
    EXPECT_EQ(OrderOf(group), 0);
    EXPECT_EQ(game.puzzle.dragging, 1);
}

TEST_F(MagnifierPlay, DuringAFlightOnlyItsMenuAnswersThePointer) {
    const Point rim{game.puzzle.magnifier.x + 150, game.puzzle.magnifier.y + 15};
    game.flightActive = true;
    LeftDown(rim.first, rim.second);
    EXPECT_EQ(game.puzzle.magnifier.grabbed, 0);
    RightDown(rim.first, rim.second);
    EXPECT_EQ(host.menus.size(), 1u);
    game.flightActive = false;
}

TEST_F(MagnifierPlay, TheFrameShowsTheFieldWithItsSelectionEnlargedUnderTheGlassAndTheRimAboveIt) {
    // A selection rectangle being drawn across the field from a spot between the pieces; its blinking
    // outline stays away from the magnifier.
    const Point corner = EmptyPoint(200, 75);
    RightDown(corner.first, corner.second);
    Move(760, 580);
    ASSERT_EQ(game.puzzle.rubberBand, 1);
    Magnifier& m = game.puzzle.magnifier;
    m.x = 210;
    m.y = 80;
    host.Send(WindowId::Main, MsgCommand, 30);  // hidden
    host.Tick();
    const std::vector<std::uint8_t> plain = host.lastFrame;
    auto plainPixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * host.lastFrameWidth + x) * 2;
        return static_cast<std::uint16_t>(plain[at] | plain[at + 1] << 8);
    };
    host.Send(WindowId::Main, MsgCommand, 30);  // shown again
    host.Tick();

    const int s = 300 / 2, sx = m.x + (300 - s) / 2, sy = m.y + (300 - s) / 2;
    int glass = 0, drawn = 0;
    for (int r = 0; r < m.height; ++r)
        for (int c = 0; c < m.width; ++c) {
            const std::uint16_t colour = LensColour(c, r);
            const int x = m.x + c, y = m.y + r;
            if (colour == Magnifier::GlassColour) {
                ASSERT_EQ(FramePixel(x, y), plainPixel(sx + c / 2, sy + r / 2)) << "glass " << c << ", " << r;
                ++glass;
            } else if (colour != Magnifier::ClearColour) {
                ASSERT_EQ(FramePixel(x, y), colour) << "rim or handle " << c << ", " << r;
                ++drawn;
            } else {
                ASSERT_EQ(FramePixel(x, y), plainPixel(x, y)) << "clear " << c << ", " << r;
            }
        }
    EXPECT_GT(glass, 40000);
    EXPECT_GT(drawn, 10000);
}

}  // namespace
