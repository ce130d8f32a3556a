// The magnifier inside the running program, through the fake host: set up at start, its zoom menu's
// choice coming back as a command, and its place kept from one puzzle to the next.
#include <gtest/gtest.h>

#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/NewGame.h"
#include "shell/Shell.h"
#include "started_game.h"

using namespace tolvi;

namespace {

class MagnifierGame : public StartedGame {
protected:
    // The number of checked items in the last menu shown, and the command of the last one checked.
    int CheckedItems(int& command) const {
        int count = 0;
        for (const MenuItem& item : host.menus.back().items)
            if (item.checked) {
                ++count;
                command = item.command;
            }
        return count;
    }
};

TEST_F(MagnifierGame, StartsHiddenAtOneHundredOneHundredWithZoomTwo) {
    const Magnifier& m = game.puzzle.magnifier;
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.zoom, 2);
    EXPECT_EQ(m.shown, 0);
    EXPECT_EQ(m.width, 300);
    EXPECT_EQ(m.height, 364);
    EXPECT_FALSE(host.buttons[MagnifierCommand].checked);
    EXPECT_FALSE(m.HitTest(250, 250));
    host.Send(WindowId::Main, MsgCommand, 30);
    EXPECT_TRUE(m.HitTest(250, 250));  // the middle of the glass
}

TEST_F(MagnifierGame, TheMenuChoiceSetsTheZoomAndTheNextMenuChecksOnlyIt) {
    host.Send(WindowId::Main, MsgCommand, 30);
    host.menuChoice = 139;
    game.puzzle.magnifier.OpenMenu(host, 240, 260);
    int command = 0;
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(CheckedItems(command), 1);
    EXPECT_EQ(command, 137);  // shown while the zoom was still 2
    EXPECT_EQ(game.puzzle.magnifier.zoom, 4);
    EXPECT_EQ(game.puzzle.magnifierZoom, 4);

    game.puzzle.magnifier.OpenMenu(host, 240, 260);  // closed without a choice
    ASSERT_EQ(host.menus.size(), 2u);
    EXPECT_EQ(CheckedItems(command), 1);
    EXPECT_EQ(command, 139);
    EXPECT_EQ(game.puzzle.magnifier.zoom, 4);
}

TEST_F(MagnifierGame, PlaceZoomAndVisibilityOutlastANewPuzzle) {
    host.Send(WindowId::Main, MsgCommand, 30);
    Magnifier& m = game.puzzle.magnifier;
    m.BeginDrag(200, 200);
    m.FollowMouse(333, 150);
    m.EndDrag();
    host.Send(WindowId::Main, MsgCommand, 140);
    NewGame(game, game.startupPuzzle.header);
    EXPECT_EQ(m.x, 233);
    EXPECT_EQ(m.y, 50);
    EXPECT_EQ(m.zoom, 5);
    EXPECT_EQ(m.shown, 1);
    EXPECT_TRUE(host.buttons[MagnifierCommand].checked);
}

}  // namespace
