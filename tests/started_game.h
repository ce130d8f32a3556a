// The program started on the fake host, in English, with its built-in puzzle on the field.
#pragma once

#include <gtest/gtest.h>

#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

namespace tolvi {

class StartedGame : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        host.codePage1251 = false;
        ASSERT_TRUE(Init(game));
    }

    FakeHost host;  // before the game, so it outlives it
    ShellWindow window;
    Game game{host, window};
};

}  // namespace tolvi
