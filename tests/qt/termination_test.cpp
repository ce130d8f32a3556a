// A termination signal (SIGTERM, SIGINT) while a modal window of the game is open: every window closes in
// order, a result being named is kept, and the program ends with exit code 0.
#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "TestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <functional>
#include <string>

#include "platform/Commands.h"
#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/Records.h"
#include "play/SaveRestore.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "shell/Toolbars.h"

using namespace tolvi;

namespace {

struct OpenWindow {
    const char* name;
    std::function<void(Game&)> open;  // opens the modal window from the game's loop
    std::function<void()> inside;  // then works it, once it is up
    bool nested;  // what `inside` does opens another modal window over the first
    int signal;
};

void PrintTo(const OpenWindow& w, std::ostream* out) { *out << w.name; }

// Runs the action once a modal window other than `below` is up.
void WhenModalAbove(QWidget* below, std::function<void(QWidget&)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, below, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(*modal);
    });
    timer->start(10);
}

class TerminationTest : public ::testing::TestWithParam<OpenWindow> {
protected:
    void SetUp() override {
        host.CloseOnTerminationSignals();
        host.SetMessageHandler(HandlerFor(game));
        UseEnglishInterface(game);
    }

    TestApplication application;
    QtHost host;
    ShellWindow shellWindow;
    Game game{host, shellWindow};
    TempFolder folder;
};

TEST_P(TerminationTest, EveryWindowClosesAndTheProgramEndsWithZero) {
    const OpenWindow& w = GetParam();
    ASSERT_TRUE(Init(game));
    // The results of this test go to its own folder.
    game.programDirectory = folder.Path();
    game.recordTable = RecordTable{};
    bool signalled = false;
    WhenModalAbove(nullptr, [&](QWidget& first) {
        if (w.inside)
            w.inside();
        WhenModalAbove(w.nested ? &first : nullptr, [&](QWidget&) {
            signalled = true;
            std::raise(w.signal);
        });
    });
    QTimer::singleShot(0, &host, [&] { w.open(game); });
    // A loop that never ends is stopped, so that the check below fails instead of hanging.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(host.RunMessageLoop(), 0);
    EXPECT_TRUE(signalled);
    EXPECT_EQ(host.Window(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    if (std::string(w.name) == "question of Clear over the Top 10") {
        EXPECT_EQ(game.recordTable.count, 1);  // closed unanswered, the question keeps the table
    }
    if (std::string(w.name) == "name entry") {
        // The result is kept under the name typed so far, and written.
        LoadRecords(game.recordTable, game.userDirectory);
        ASSERT_EQ(game.recordTable.count, 1);
        EXPECT_EQ(game.recordTable.entries[0].PlayerName(), "Ann");
    }
}

void TypeName() {
    if (auto* edit = QApplication::activeModalWidget()->findChild<QLineEdit*>())
        edit->setText("Ann");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TerminationTest,
    testing::Values(
        OpenWindow{"top ten", [](Game& game) { Command(game, TopTenCommand); }, nullptr, false, SIGTERM},
        OpenWindow{"restore dialog", [](Game& game) { Command(game, RestoreCommand); }, nullptr, false, SIGTERM},
        OpenWindow{"save chooser", [](Game& game) { Command(game, SaveCommand); }, nullptr, false, SIGINT},
        OpenWindow{"background dialog", [](Game& game) { Command(game, BackgroundCommand); }, nullptr, false, SIGTERM},
        OpenWindow{"new puzzle dialog", [](Game& game) { Command(game, NewPuzzleCommand); }, nullptr, false, SIGTERM},
        OpenWindow{"chooser over the new puzzle dialog", [](Game& game) { Command(game, NewPuzzleCommand); },
                   [] {
                       auto* choose = QApplication::activeModalWidget()->findChild<QPushButton*>("chooseButton");
                       ASSERT_NE(choose, nullptr);
                       QTimer::singleShot(0, choose, &QPushButton::click);
                   },
                   true, SIGTERM},
        OpenWindow{"message box", [](Game& game) { RestorePuzzle(game, game.programDirectory + "missing.pzq"); },
                   nullptr, false, SIGINT},
        OpenWindow{"question of Clear over the Top 10",
                   [](Game& game) {
                       game.recordTable.count = 1;
                       game.recordTable.entries[0].points = 100;
                       Command(game, TopTenCommand);
                   },
                   [] {
                       auto* clear = QApplication::activeModalWidget()->findChild<QPushButton*>("button1067");
                       ASSERT_NE(clear, nullptr);
                       QTimer::singleShot(0, clear, &QPushButton::click);
                   },
                   true, SIGTERM},
        OpenWindow{"name entry", [](Game& game) { RecordResult(game, WindowId::Main, 100, 4); }, TypeName, false,
                   SIGTERM}),
    [](const testing::TestParamInfo<OpenWindow>& shown) {
        std::string name = shown.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

}  // namespace
