// The desktop host on Qt's offscreen platform: the windows the game asks for, timer ticks delivered to
// the play field, and focus changes reaching the game.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/qt/QtHost.h"
#include "shell/Globals.h"
#include "shell/Shell.h"

namespace {

int timerMessages = 0;

LParam CountingDispatch(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window == WindowId::PlayField && message == MsgTimer)
        ++timerMessages;
    return DispatchMessage(window, message, wParam, lParam);
}

void SpinFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHost(&host);
        host.SetMessageHandler(&CountingDispatch);
        timerMessages = 0;
    }
    void TearDown() override { SetHost(nullptr); }

    TestApplication application;
    QtHost host;
};

TEST_F(QtHostTest, StartUpMakesTheFixedWindowWithThePlayFieldBelowTheStrip) {
    ASSERT_TRUE(Init());
    QWidget* window = host.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Tolvi!Jigsaw");
    EXPECT_EQ(window->size(), QSize(800, 622));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // not resizable
    ASSERT_NE(host.PlayField(), nullptr);
    EXPECT_EQ(host.PlayField()->geometry(), QRect(0, 22, 800, 600));
    // The built-in puzzle is up: four toolbars (no language toolbar without the Cyrillic check of the
    // entry point) with their visible buttons, one of each pair, and the new-puzzle button.
    int visible = 0;
    for (QToolButton* button : window->findChildren<QToolButton*>())
        visible += button->isVisibleTo(window) ? 1 : 0;
    EXPECT_EQ(visible, 2 + 4 + 2 + 8 + 1);
}

TEST_F(QtHostTest, TicksArriveNoFasterThanEverySixtySixMillisecondsUntilTheTimerStops) {
    ASSERT_TRUE(Init());
    SpinFor(660);
    // A busy machine may deliver fewer ticks, never more than the interval allows.
    EXPECT_GE(timerMessages, 1);
    EXPECT_LE(timerMessages, 660 / 66 + 1);
    host.StopFrameTimer();
    const int stopped = timerMessages;
    SpinFor(200);
    EXPECT_EQ(timerMessages, stopped);
}

TEST_F(QtHostTest, LosingTheFocusMakesTheGameInactiveAndRegainingItActive) {
    ASSERT_TRUE(Init());
    SpinFor(50);
    QWidget other;
    other.show();
    other.activateWindow();
    SpinFor(100);
    EXPECT_EQ(inactive, 1);
    host.Window()->activateWindow();
    SpinFor(100);
    EXPECT_EQ(inactive, 0);
}

TEST_F(QtHostTest, ClosingTheWindowDestroysItAndEndsTheLoopWithZero) {
    ASSERT_TRUE(Init());
    QMetaObject::invokeMethod(&host, [this] { host.Window()->close(); }, Qt::QueuedConnection);
    EXPECT_EQ(host.RunMessageLoop(), 0);
    EXPECT_EQ(host.Window(), nullptr);
}

TEST_F(QtHostTest, TooltipsAreAskedOfTheGameInItsLanguage) {
    ASSERT_TRUE(Init());
    uiLanguage = LanguageEnglish;
    EXPECT_EQ(host.TooltipFor(11), "Restore puzzle");
    uiLanguage = LanguageRussian;
    EXPECT_EQ(host.TooltipFor(11), QString::fromUtf8("Загрузить пазлу"));
    EXPECT_TRUE(host.TooltipFor(14).isEmpty());
}

TEST_F(QtHostTest, MovesInsideThePlayFieldReachTheGameAndEndTheMoveCursor) {
    ASSERT_TRUE(Init());
    QWidget* field = host.PlayField();
    auto move = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, field->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
    };
    move(QPointF(120, 80));
    EXPECT_EQ(mouseX, 120u);
    EXPECT_EQ(mouseY, 80u);
    host.SetCursor(CursorId::Move);
    move(QPointF(900, 80));  // outside: not the game's, as without a capture
    EXPECT_EQ(mouseX, 120u);
    EXPECT_EQ(host.CurrentCursor(), CursorId::Move);
    move(QPointF(121, 80));
    EXPECT_EQ(mouseX, 121u);
    EXPECT_EQ(host.CurrentCursor(), CursorId::Normal);
}

}  // namespace

// The standard windows Qt draws itself follow the interface language, switched both ways.
TEST_F(QtHostTest, StandardWindowsSpeakTheInterfaceLanguage) {
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    ASSERT_EQ(english, "Cancel");
    host.SetStandardTextsRussian(true);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
    host.SetStandardTextsRussian(false);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), english);
}
