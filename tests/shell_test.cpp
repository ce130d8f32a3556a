// The shell through the fake host: start-up geometry and failure, routing, toolbars, tooltips, language
// and the orderly stop.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "shell/Toolbars.h"
#include "started_game.h"

using namespace tolvi;

namespace {

using ShellTest = ProgramTest;

TEST_F(ShellTest, StartsWithCentredFixedWindowAndPlayFieldBelowTheToolbarStrip) {
    // With false the game starts in English without the language toolbar; with true it starts in
    // Russian and has it.
    ASSERT_TRUE(Start(false));
    EXPECT_EQ(host.caption, "Tolvi!Jigsaw");
    // Outer size adds two side frames, the bottom frame, the top frame with the caption, and the strip.
    EXPECT_EQ(host.mainWidth, 800 + 2 * 3);
    // 600 + 3 + 22 + 22 = 647.
    EXPECT_EQ(host.mainHeight, 600 + 3 + (3 + 19) + 22);
    // The play field's size is centred, not the outer size: x is 240 and y is 212, where the outer
    // 806 x 647 would give 237 and 188.
    EXPECT_EQ(host.mainX, (1280 - 800) / 2);
    EXPECT_EQ(host.mainY, (1024 - 600) / 2);
    EXPECT_EQ(host.fieldX, 0);
    EXPECT_EQ(host.fieldY, 22);
    EXPECT_EQ(host.fieldWidth, 800);
    EXPECT_EQ(host.fieldHeight, 600);
    EXPECT_TRUE(host.mainWindowShown);
    EXPECT_EQ(host.timerInterval, 66);
    EXPECT_EQ(game.pictureImage.width, 640);
    // The pitch is in bytes: 640 pixels of two bytes each. The shadow mask below has one byte per
    // pixel, so its pitch equals its width, and it is 16 larger than the field in both directions.
    EXPECT_EQ(game.pictureImage.pitch, 1280);
    EXPECT_EQ(game.shadowMask.width, 816);
    EXPECT_EQ(game.shadowMask.height, 616);
    EXPECT_EQ(game.shadowMask.pitch, 816);
    EXPECT_FALSE(game.programDirectory.empty());
    // The closing slash lets a file name be appended directly.
    EXPECT_EQ(game.programDirectory.back(), '/');
}

TEST_F(ShellTest, DisplayFailureShowsTheMessageAndEndsWithCodeZero) {
    host.screenDepth = 0;  // nowhere to show frames
    // GameMain is called directly because the start is expected to fail and return.
    EXPECT_EQ(GameMain(game), 0);
    // This has to stop the test on failure, since the next lines read the first entry.
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "DirectDraw Init FAILED");
    EXPECT_EQ(host.messageBoxes[0].caption, "Tolvi!Jigsaw");
    // The window already exists when the display fails, so it must be destroyed again, without
    // ever having been shown and with no timer left running.
    EXPECT_TRUE(host.mainWindowDestroyed);
    EXPECT_EQ(host.timerInterval, 0);
    EXPECT_FALSE(host.mainWindowShown);
}

TEST_F(ShellTest, NoMainWindowEndsSilently) {
    host.createMainWindowFails = true;
    // The exit code is the same as for a display failure; only the message box tells the two
    // apart.
    EXPECT_EQ(GameMain(game), 0);
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(ShellTest, CloseBoxRunsTheOrderlyStopAndQuitsWithZero) {
    ASSERT_TRUE(Start(false));
    host.Close();
    EXPECT_TRUE(host.mainWindowDestroyed);
    EXPECT_TRUE(host.quitPosted);
    EXPECT_EQ(host.exitCode, 0);
    EXPECT_EQ(host.timerInterval, 0);
    // The stop also releases the picture's pixels and returns the puzzle to its idle state,
    // besides ending the window and the timer.
    EXPECT_EQ(game.pictureImage.bits, nullptr);
    EXPECT_EQ(game.puzzle.active, 0);
    EXPECT_TRUE(game.puzzle.view == Puzzle::View::Idle);
}

TEST_F(ShellTest, MousePositionIsKeptOnlyWhileTheWindowHasTheFocus) {
    ASSERT_TRUE(Start(false));
    host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(123, 456));
    EXPECT_EQ(game.mouseX, 123u);
    EXPECT_EQ(game.mouseY, 456u);

    // Focus messages go to the main window while mouse messages go to the play field, so the flag
    // has to be kept in the game, where both can see it.
    host.Send(WindowId::Main, MsgKillFocus);
    EXPECT_EQ(game.inactive, 1);
    host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(7, 8));
    EXPECT_EQ(game.mouseX, 123u);

    host.Send(WindowId::Main, MsgSetFocus);
    EXPECT_EQ(game.inactive, 0);
    // The high word is taken unsigned: a position left of the field is not a negative number.
    host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(-1, 2));
    // The coordinate travels in 16 bits, so -1 arrives as 0xFFFF and reads as 65535. Code that
    // compares mouseX with the field must expect a huge value there, not one below zero.
    EXPECT_EQ(game.mouseX, 0xFFFFu);
    EXPECT_EQ(game.mouseY, 2u);
}

TEST_F(ShellTest, TicksReachThePlayOnlyWhileTheWindowHasTheFocus) {
    ASSERT_TRUE(Start(false));
    host.Tick();
    // One tick presents one frame, and the start itself presents none, or the count would already
    // be higher.
    EXPECT_EQ(host.framesPresented, 1);
    EXPECT_EQ(host.lastFrameWidth, 800);
    EXPECT_EQ(host.lastFrameHeight, 600);

    host.Send(WindowId::Main, MsgKillFocus);
    host.Tick();
    host.Send(WindowId::PlayField, MsgLeftButtonDown, 0, PackPoint(10, 10));
    EXPECT_EQ(host.framesPresented, 1);  // the picture freezes

    host.Send(WindowId::Main, MsgSetFocus);
    // The tick lost without focus is not made up for: the count goes from 1 to 2, not to 3.
    host.Tick();
    EXPECT_EQ(host.framesPresented, 2);
    // Ticks for the main window are not the play field's.
    host.Send(WindowId::Main, MsgTimer, 1);
    EXPECT_EQ(host.framesPresented, 2);
}

TEST_F(ShellTest, FocusRestoresTheCursorItFoundOnLeaving) {
    ASSERT_TRUE(Start(false));
    host.SetCursor(CursorId::Move);
    host.Send(WindowId::Main, MsgKillFocus);
    // The cursor changes while the focus is away, which shows that the one saved on leaving comes
    // back, not the latest one.
    host.SetCursor(CursorId::Busy);
    host.Send(WindowId::Main, MsgSetFocus);
    EXPECT_EQ(host.cursor, CursorId::Move);
}

TEST_F(ShellTest, ToolbarsAreMadeAsTheTableSays) {
    ASSERT_TRUE(Start(true));
    ASSERT_EQ(host.toolbars.size(), 6u);  // the five of the table, then the new-game.puzzle toolbar
    const int ids[] = {40, 43, 44, 45, 47};
    const int bitmaps[] = {136, 147, 144, 145, 187};
    const int imageWidths[] = {28, 28, 16, 16, 34};
    // The toolbars stand side by side, each starting where the one before ends: 0 + 70 = 70, 70 +
    // 140 = 210, 210 + 46 = 256, 256 + 184 = 440.
    const int xs[] = {0, 70, 210, 256, 440};
    // Each width is the number of visible buttons times the image width plus 7. Toolbar 43 has
    // five buttons with one hidden, so 4 * (28 + 7) = 140; toolbar 44 shows two of four, so 2 *
    // (16 + 7) = 46. Hiding or adding a button in the table therefore changes its width and moves
    // everything to the right of it.
    const int widths[] = {70, 140, 46, 184, 41};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(host.toolbars[i].controlId, ids[i]);
        EXPECT_EQ(host.toolbars[i].bitmap, bitmaps[i]);
        EXPECT_EQ(host.toolbars[i].imageWidth, imageWidths[i]);
        EXPECT_EQ(host.toolbars[i].x, xs[i]);
        EXPECT_EQ(host.toolbars[i].width, widths[i]);
        EXPECT_EQ(host.toolbars[i].height, 22);
    }
    // Image, command and first state of every button, toolbar by toolbar.
    const std::vector<std::vector<ToolbarButton>> expected = {
        {{0, 11, ButtonState::Enabled}, {1, 12, ButtonState::Disabled}},
        {{0, 16, ButtonState::Enabled},
         {1, 17, ButtonState::Enabled},
         {2, 18, ButtonState::Enabled},
         {3, 19, ButtonState::Enabled},
         {4, 20, ButtonState::Hidden}},
        {{0, 21, ButtonState::Enabled},
         {1, 22, ButtonState::Hidden},
         {2, 23, ButtonState::Hidden},
         {3, 24, ButtonState::Enabled}},
        {{0, 25, ButtonState::Enabled},
         {1, 26, ButtonState::Enabled},
         {2, 27, ButtonState::Enabled},
         {3, 28, ButtonState::Enabled},
         {4, 29, ButtonState::Enabled},
         {5, 30, ButtonState::Enabled},
         {6, 13, ButtonState::Enabled},
         {7, 10, ButtonState::Enabled}},
        {{0, 32, ButtonState::Enabled}, {1, 31, ButtonState::Hidden}},
    };
    for (std::size_t t = 0; t < expected.size(); ++t) {
        // The sizes must match before the inner loop indexes both lists.
        ASSERT_EQ(host.toolbars[t].buttons.size(), expected[t].size()) << "toolbar " << ids[t];
        for (std::size_t b = 0; b < expected[t].size(); ++b) {
            EXPECT_EQ(host.toolbars[t].buttons[b].image, expected[t][b].image);
            EXPECT_EQ(host.toolbars[t].buttons[b].command, expected[t][b].command);
            EXPECT_EQ(host.toolbars[t].buttons[b].state, expected[t][b].state) << "button " << expected[t][b].command;
        }
    }
    // The new-puzzle and edge-pieces buttons sit on their own toolbar right of the language toolbar, shown
    // from the start with the third and fourth images of the first toolbar's strip; the progress count
    // and then the link label follow it.
    const ToolbarSpec& extra = host.toolbars[5];
    EXPECT_EQ(extra.controlId, NewPuzzleToolbar);
    EXPECT_EQ(extra.bitmap, 136);
    EXPECT_EQ(extra.imageWidth, 28);
    // The language toolbar ends at 440 + 41 = 481.
    EXPECT_EQ(extra.x, 481);
    EXPECT_EQ(extra.width, 70);
    ASSERT_EQ(extra.buttons.size(), 2u);
    EXPECT_EQ(extra.buttons[0].image, 2);
    EXPECT_EQ(extra.buttons[0].command, NewPuzzleCommand);
    EXPECT_EQ(extra.buttons[0].state, ButtonState::Enabled);
    EXPECT_EQ(extra.buttons[1].image, 3);
    EXPECT_EQ(extra.buttons[1].command, EdgesCommand);
    EXPECT_EQ(extra.buttons[1].state, ButtonState::Enabled);
    EXPECT_TRUE(host.toolbarShown[NewPuzzleToolbar]);
    EXPECT_TRUE(host.progressLabelCreated);
    EXPECT_EQ(host.progressX, 481 + 70);
    EXPECT_EQ(host.progressY, 0);
    EXPECT_EQ(host.progressWidth, 150);
    EXPECT_EQ(host.progressHeight, 22);
    EXPECT_EQ(host.linkX, 481 + 70 + 150);
    // The link label takes what is left of the 800 pixels: it starts at 701 and is 99 wide, so
    // widening anything before it narrows the label.
    EXPECT_EQ(host.linkWidth, 800 - 481 - 70 - 150);
    EXPECT_EQ(host.linkHeight, 22);
}

TEST_F(ShellTest, StartsTheBuiltInPuzzleWithEveryToolbarShown) {
    ASSERT_TRUE(Start(true));
    EXPECT_TRUE(game.puzzle.view == Puzzle::View::Play);
    EXPECT_EQ(game.puzzle.active, 1);
    EXPECT_EQ(game.puzzle.empty, 0);
    // Each group is still a single piece at the start, so the group count is the piece count.
    EXPECT_EQ(game.puzzle.groupCount, 49);
    EXPECT_EQ(game.startupPuzzle.filesWritten, 1u);
    EXPECT_EQ(game.startupPuzzle.header.PictureName(), "~~tmp~pzq.avi");
    for (int id : {40, 43, 44, 45, 47})
        EXPECT_TRUE(host.toolbarShown[id]) << "toolbar " << id;
    EXPECT_TRUE(host.buttons[SaveCommand].enabled);
    // Loading must not leave a busy cursor behind.
    EXPECT_EQ(host.cursor, CursorId::Normal);
    EXPECT_EQ(host.linkText, "Frog Puzzle");
}

TEST_F(ShellTest, WithoutCyrillicThereIsNoLanguageToolbarAndTheInterfaceIsEnglish) {
    ASSERT_TRUE(Start(false));
    ASSERT_EQ(host.toolbars.size(), 5u);
    EXPECT_EQ(game.uiLanguage, LanguageEnglish);
    EXPECT_EQ(game.dialogIds[3], 148u);
    // The new-puzzle toolbar takes the language toolbar's place.
    EXPECT_EQ(host.toolbars[4].controlId, NewPuzzleToolbar);
    // Index 4 belongs to the language toolbar when there is one, so code looking for the
    // new-puzzle toolbar should go by its control id, not by its index. Here it starts at 440
    // instead of 481, and the progress count and the link move left by the same 41 pixels.
    EXPECT_EQ(host.toolbars[4].x, 440);
    EXPECT_EQ(host.progressX, 440 + 70);
    EXPECT_EQ(host.linkX, 440 + 70 + 150);
}

// Asks for a tooltip the way a window does: the address of the request travels in the message's
// last parameter and the handler writes into its text. An id without a tooltip leaves the text
// empty. The text is returned as a string copy because the request ends with this function.
std::string TooltipOf(FakeHost& host, int id) {
    TooltipRequest request;
    request.idFrom = id;
    host.Send(WindowId::Main, MsgNotify, 0, reinterpret_cast<LParam>(&request));
    return request.text;
}

TEST_F(ShellTest, TooltipsAndStandardWindowsFollowTheLanguageSwitch) {
    ASSERT_TRUE(Start(true));
    EXPECT_EQ(game.uiLanguage, LanguageRussian);
    EXPECT_TRUE(host.standardTextsRussian);
    EXPECT_EQ(TooltipOf(host, HelpCommand), "Справка (F1)");  // a button with a shortcut shows its keys
    // Command 32 switches to English and 31 to Russian. The button of the language in use is
    // hidden, so only the switch to the other one can be clicked.
    host.Send(WindowId::Main, MsgCommand, 32);
    EXPECT_EQ(game.uiLanguage, LanguageEnglish);
    EXPECT_FALSE(host.standardTextsRussian);
    // The dialogs come in one set per language, so a switch replaces the ids as well as the texts.
    EXPECT_EQ(game.dialogIds[0], 150u);
    EXPECT_TRUE(host.buttons[EnglishCommand].hidden);
    EXPECT_FALSE(host.buttons[RussianCommand].hidden);
    EXPECT_EQ(TooltipOf(host, HelpCommand), "Help Tolvi! Jigsaw (F1)");
    EXPECT_EQ(TooltipOf(host, RotateCommand), "To set true orientation pie ");  // the trailing blank belongs to it
    host.Send(WindowId::Main, MsgCommand, 31);
    // Going back must restore everything the first switch changed, the standard windows included.
    EXPECT_TRUE(host.standardTextsRussian);
    EXPECT_EQ(game.dialogIds[4], 186u);
    EXPECT_EQ(TooltipOf(host, MagnifierCommand), "Лупа");
    EXPECT_EQ(TooltipOf(host, NewPuzzleCommand), "Новый пазл (Ctrl+N)");
    EXPECT_EQ(TooltipOf(host, EdgesCommand), "Только краевые фрагменты / все фрагменты (E)");
    host.Send(WindowId::Main, MsgCommand, 32);
    EXPECT_EQ(TooltipOf(host, NewPuzzleCommand), "New puzzle (Ctrl+N)");
    EXPECT_EQ(TooltipOf(host, EdgesCommand), "Show only the edge pieces / show all (E)");
}

// The handler the host is given serves the game it was made for: two games answer each in its own
// language, and a language switch reaches only the game whose handler got it.
TEST(GameHandler, ServesTheGameItWasMadeFor) {
    FakeHost host;
    const ShellWindow window;
    // Both games share one host and one window object, so any difference in their answers must
    // come from the state in each game.
    Game english(host, window), russian(host, window);
    UseRussianInterface(russian);
    const auto tooltipOf = [&](Game& game, int id) {
        // The host holds one handler at a time, so the game being asked is put in place before
        // each request.
        host.SetMessageHandler(HandlerFor(game));
        return TooltipOf(host, id);
    };
    EXPECT_EQ(tooltipOf(english, 13), "Help Tolvi! Jigsaw (F1)");
    EXPECT_EQ(tooltipOf(russian, 13), "Справка (F1)");
    host.SetMessageHandler(HandlerFor(english));
    host.Send(WindowId::Main, MsgCommand, 31);
    EXPECT_EQ(english.uiLanguage, LanguageRussian);
    // A switch made by command is also recorded as the player's choice.
    EXPECT_TRUE(english.languageChosen);
    EXPECT_EQ(english.dialogIds[4], 186u);
    host.SetMessageHandler(HandlerFor(russian));
    host.Send(WindowId::Main, MsgCommand, 32);
    EXPECT_EQ(russian.uiLanguage, LanguageEnglish);
    // The two games have now traded languages. Had the language been shared state, the last switch
    // would have turned this one to English as well.
    EXPECT_EQ(english.uiLanguage, LanguageRussian);
}

TEST(Tooltips, EveryButtonHasBothTextsAndOthersHaveNone) {
    for (int id = 10; id <= 30; ++id) {
        // Ids 14 and 15 lie within the range but belong to no button, so a lookup by id has to
        // allow for null even between 10 and 30.
        const bool none = id == 14 || id == 15;
        EXPECT_EQ(TooltipText(id, LanguageEnglish) == nullptr, none) << id;
        EXPECT_EQ(TooltipText(id, LanguageRussian) == nullptr, none) << id;
    }
    // 31 is the first id past the range; the language buttons have no tooltip.
    EXPECT_EQ(TooltipText(RussianCommand, LanguageEnglish), nullptr);
    // Every text fits a request's buffer whole, terminator included (the Russian 17 is 81 bytes of UTF-8).
    for (int id = 10; id <= 30; ++id) {
        if (const char* text = TooltipText(id, LanguageRussian)) {
            // Strictly less leaves room for the terminator: a text of 81 bytes needs a buffer of
            // at least 82. Cyrillic letters take two bytes each in UTF-8, so the length in letters
            // says little about the fit.
            EXPECT_LT(std::strlen(text), sizeof TooltipRequest::text) << id;
        }
    }
}

TEST_F(ShellTest, TooltipsOutsideTheButtonRangeAreLeftEmpty) {
    ASSERT_TRUE(Start(false));
    // The ids just outside both ranges are tried: 31 and 9 around the first buttons, and the one
    // after the edge-pieces button, which has a text itself.
    EXPECT_EQ(TooltipOf(host, RussianCommand), "");
    EXPECT_EQ(TooltipOf(host, 9), "");
    EXPECT_EQ(TooltipOf(host, EdgesCommand + 1), "");
}

TEST_F(ShellTest, MagnifierButtonFollowsItsState) {
    ASSERT_TRUE(Start(false));
    host.Send(WindowId::Main, MsgCommand, 30);
    // The state is kept in the puzzle and shown by the button, so both must change with each
    // click.
    EXPECT_EQ(game.puzzle.magnifierShown, 1);
    EXPECT_TRUE(host.buttons[MagnifierCommand].checked);
    host.Send(WindowId::Main, MsgCommand, 30);
    EXPECT_EQ(game.puzzle.magnifierShown, 0);
    EXPECT_FALSE(host.buttons[MagnifierCommand].checked);
    for (int id = 137; id <= 140; ++id) {
        host.Send(WindowId::Main, MsgCommand, static_cast<WParam>(id));
        // The zoom is the command minus 135: 137 gives 2 and 140 gives 5. The magnifier is off by
        // now, so the zoom can be chosen while it is hidden.
        EXPECT_EQ(game.puzzle.magnifierZoom, id - 135);
    }
}

}  // namespace
