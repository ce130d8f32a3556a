// The program on the fake host as its entry point starts it, and started in English with its built-in
// puzzle on the field.
#pragma once

#include <gtest/gtest.h>

#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Selection.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

namespace tolvi {

// The program with the host and the game the entry point gives it, not started yet.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { host.SetMessageHandler(HandlerFor(game)); }

    // Starts the program as the entry point does, without running the loop; `russian`: the desktop has
    // the Cyrillic code page.
    bool Start(bool russian) {
        host.codePage1251 = russian;
        ChooseStartLanguage(game);
        return Init(game);
    }

    FakeHost host;  // before the game, so it outlives it
    ShellWindow window;
    Game game{host, window};
};

class StartedGame : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start(false));
    }
};

// Takes every group on the field into the selection, as a rubber band round the whole field would.
inline void SelectEverything(Game& game) {
    Puzzle& puzzle = game.puzzle;
    puzzle.selectionRect[0] = puzzle.selectionRect[1] = -10000;
    puzzle.selectionRect[2] = puzzle.selectionRect[3] = 10000;
    SelectInRect(game);
}

}  // namespace tolvi
