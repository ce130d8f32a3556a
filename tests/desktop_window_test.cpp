// The main window as a desktop window: sizes the window manager gives, full screen, the size limits it
// is told, the size buttons kept on the free part of the screen, and the usual shortcuts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Commands.h"
#include "puzzle/Piece.h"
#include "shell/Commands.h"
#include "shell/Toolbars.h"
#include "started_game.h"

using namespace tolvi;

namespace {

using DesktopWindowTest = StartedGame;

// Every group lies wholly inside the play field.
void ExpectGroupsInField(const Game& game) {
    for (int i = 0; i < game.puzzle.groupCount; ++i) {
        const Piece* group = game.puzzle.groupOrder[i].get();
        ASSERT_NE(group, nullptr);
        EXPECT_GE(group->boxX, 0) << i;
        EXPECT_GE(group->boxY, 0) << i;
        EXPECT_LE(group->boxX + group->boxWidth, game.playFieldWidth) << i;
        EXPECT_LE(group->boxY + group->boxHeight, game.playFieldHeight) << i;
    }
}

TEST_F(DesktopWindowTest, TheFieldTakesEachClientSizeTheWindowManagerGivesWithinTheLimits) {
    struct Case {
        int clientWidth, clientHeight;
        int fieldWidth, fieldHeight;
    };
    const Case cases[] = {
        {1000, 722, 1000, 700},  // dragged larger
        {651, 513, 651, 491},  // smaller, just above the picture with its margin
        {300, 200, 650, 490},  // below it: the field stays at the smallest the shrink button makes
        {1274, 980, 1274, 958},  // maximised
    };
    for (const Case& c : cases) {
        host.ResizeClient(c.clientWidth, c.clientHeight);
        EXPECT_EQ(game.playFieldWidth, c.fieldWidth) << c.clientWidth;
        EXPECT_EQ(game.playFieldHeight, c.fieldHeight) << c.clientWidth;
        EXPECT_EQ(host.fieldWidth, c.fieldWidth);
        EXPECT_EQ(host.fieldHeight, c.fieldHeight);
        EXPECT_EQ(game.display.BackBuffer()->width, c.fieldWidth);
        EXPECT_EQ(game.display.BackBuffer()->height, c.fieldHeight);
        EXPECT_EQ(game.pictureLeft, (c.fieldWidth - game.pictureWidth) / 2);
        EXPECT_EQ(game.pictureTop, (c.fieldHeight - game.pictureHeight) / 2);
        EXPECT_EQ(host.linkWidth, c.fieldWidth - host.linkX);
        ExpectGroupsInField(game);
        host.Tick();  // a frame of the new size draws
        EXPECT_EQ(host.lastFrameWidth, c.fieldWidth);
    }
}

TEST_F(DesktopWindowTest, TheWindowManagerIsToldTheSizeButtonsLimits) {
    const ScreenMetrics m = host.metrics;
    const int maxWidth = m.screenWidth - 2 * m.fixedFrameWidth;
    const int maxHeight = m.screenHeight - 2 * m.fixedFrameHeight - m.captionHeight - ToolbarHeight;
    EXPECT_EQ(host.minFieldWidth, 640 + 10);
    EXPECT_EQ(host.minFieldHeight, 480 + 10);
    EXPECT_EQ(host.maxFieldWidth, maxWidth);
    EXPECT_EQ(host.maxFieldHeight, maxHeight);
    host.Send(WindowId::Main, MsgCommand, 28);  // a smaller picture lets the window shrink further
    EXPECT_EQ(host.minFieldWidth, game.pictureWidth + 10);
    EXPECT_EQ(host.minFieldHeight, game.pictureHeight + 10);
    for (int i = 0; i < 10; ++i)
        host.Send(WindowId::Main, MsgCommand, 25);
    EXPECT_EQ(game.playFieldWidth, maxWidth);  // the grow button stops where the window manager would
    EXPECT_EQ(game.playFieldHeight, maxHeight);
}

TEST_F(DesktopWindowTest, TheSizeButtonsKeepTheWholeWindowOnTheFreePartOfTheScreen) {
    // A panel along the top and one on the left take part of the screen.
    host.metrics = ScreenMetrics{4, 4, 24, 1200, 900, 80, 30};
    for (int i = 0; i < 5; ++i) {
        host.Send(WindowId::Main, MsgCommand, 25);
        EXPECT_GE(host.mainX, 80);
        EXPECT_GE(host.mainY, 30);
        EXPECT_LE(host.mainX + host.mainWidth, 80 + 1200);
        EXPECT_LE(host.mainY + host.mainHeight, 30 + 900);
    }
    EXPECT_EQ(host.mainWidth, 1200);
    EXPECT_EQ(host.mainHeight, 900);
    EXPECT_EQ(game.playFieldHeight, 900 - 4 - (4 + 24) - ToolbarHeight);
}

TEST_F(DesktopWindowTest, FullScreenCoversTheScreenAndGivesTheWindowBack) {
    ASSERT_TRUE(host.PressShortcut("F11"));
    EXPECT_TRUE(host.fullScreen);
    EXPECT_EQ(game.playFieldWidth, host.wholeScreenWidth);
    EXPECT_EQ(game.playFieldHeight, host.wholeScreenHeight - ToolbarHeight);
    ExpectGroupsInField(game);
    ASSERT_TRUE(host.PressShortcut("F11"));
    EXPECT_FALSE(host.fullScreen);
    EXPECT_EQ(game.playFieldWidth, 800);
    EXPECT_EQ(game.playFieldHeight, 600);
    EXPECT_EQ(host.mainX, (1280 - 800) / 2);
    ExpectGroupsInField(game);
}

TEST_F(DesktopWindowTest, EachShortcutDoesWhatItsCommandDoes) {
    struct Case {
        const char* keys;
        std::function<bool(FakeHost&)> done;
    };
    const Case cases[] = {
        {"Ctrl+O", [](FakeHost& h) { return h.restoreDialogsShown == 1; }},
        {"Ctrl+S", [](FakeHost& h) { return h.saveOffers.size() == 1; }},
        {"Ctrl+N", [](FakeHost& h) { return h.newPuzzleDialogs.size() == 1; }},
        {"F1", [](FakeHost& h) { return h.openedHelp.size() == 1 && h.openedHelp[0].ends_with("Tolvi! Jigsaw.hlp"); }},
        {"F11", [](FakeHost& h) { return h.fullScreen; }},
        {"Ctrl+Q", [](FakeHost& h) { return h.mainWindowDestroyed && h.quitPosted && h.exitCode == 0; }},
    };
    host.saveCancels = true;
    for (const Case& c : cases) {
        ASSERT_TRUE(host.PressShortcut(c.keys)) << c.keys;
        EXPECT_TRUE(c.done(host)) << c.keys;
    }
    EXPECT_EQ(host.shortcuts.size(), std::size(cases));
}

TEST_F(DesktopWindowTest, TooltipsShowTheShortcutsInBothLanguages) {
    struct Case {
        int command;
        std::uint32_t language;
        const char* text;
    };
    const Case cases[] = {
        {RestoreCommand, LanguageEnglish, "Restore puzzle (Ctrl+O)"},
        {SaveCommand, LanguageRussian, "Сохранить пазлу (Ctrl+S)"},
        {HelpCommand, LanguageEnglish, "Help Tolvi! Jigsaw (F1)"},
        {NewPuzzleCommand, LanguageRussian, "Новый пазл (Ctrl+N)"},
        {PictureCommand, LanguageEnglish, "Show/Hide picture"},  // no shortcut: the text alone
    };
    for (const Case& c : cases) {
        game.uiLanguage = c.language;
        TooltipRequest request;
        request.idFrom = c.command;
        host.Send(WindowId::Main, MsgNotify, 0, reinterpret_cast<LParam>(&request));
        EXPECT_STREQ(request.text, c.text);
    }
}

}  // namespace
