// The desktop host's frame requests on Qt's offscreen platform: a burst of requests gives at most one
// redraw per refresh of the screen, and a frame presented meanwhile answers a waiting request.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

int redraws = 0;

LParam CountingDispatch(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window == WindowId::PlayField && message == MsgRedraw)
        ++redraws;
    return DispatchMessage(game, window, message, wParam, lParam);
}

class RedrawRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler([this](WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
            return CountingDispatch(game, window, message, wParam, lParam);
        });
        redraws = 0;
    }

    TestApplication application;
    QtHost host;
    ShellWindow shellWindow;
    Game game{host, shellWindow};
};

TEST_F(RedrawRequestTest, BurstOfRequestsGetsAtMostOneRedrawPerRefresh) {
    ASSERT_TRUE(Init(game));
    host.StopFrameTimer();  // only the redraws present frames
    const qreal rate = host.PlayField()->screen()->refreshRate();
    const qreal hz = rate >= 1 ? rate : 60;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        host.RequestRedraw();
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const qint64 spent = clock.elapsed();
    // A slow machine gets fewer; never more than the refreshes in the time, the first one at once.
    EXPECT_GE(redraws, 5);
    EXPECT_LE(redraws, static_cast<int>(spent * hz / 1000) + 2);
}

TEST_F(RedrawRequestTest, PresentedFrameAnswersAWaitingRequest) {
    ASSERT_TRUE(Init(game));
    host.StopFrameTimer();
    const std::vector<std::uint8_t> frame(800 * 600 * 2, 0);
    // The host reads the frame when painting: it lets go of it before the frame's memory goes.
    struct HeldFrame {
        QtHost& host;
        ~HeldFrame() { host.ReleaseFrame(); }
    } const held{host};
    for (int i = 0; i < 3; ++i) {
        host.RequestRedraw();
        host.RequestRedraw();
        const Rect whole = WholeOf(800, 600);
        host.PresentFrame(frame.data(), 800, 600, 1600, {&whole, 1});
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(redraws, 0);
    host.RequestRedraw();
    QElapsedTimer clock;
    clock.start();
    while (redraws == 0 && clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(redraws, 1);
}

}  // namespace
