// The program started on the fake host, in English, with its built-in puzzle on the field.
#pragma once

#include <gtest/gtest.h>

#include "platform/fake/FakeHost.h"
#include "platform/fake/SharedGame.h"
#include "shell/Shell.h"

namespace tolvi {

class StartedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHost(&host);
        host.SetMessageHandler(HandlerFor(theGame));
        host.codePage1251 = false;
        ASSERT_TRUE(Init(theGame));
    }
    void TearDown() override { SetHost(nullptr); }

    FakeHost host;
};

}  // namespace tolvi
