// The program in its real window, counting what a drag shows: the frames painted on the screen, the
// frames between ticks and the ticks, from the left press to the left release. On stdout: a point on
// the top piece (main-window coordinates) once the puzzle is up, and the counts when the program ends.
// Usage: tolvi_drag_probe [PICTURE COLS ROWS [FIELD_WIDTH FIELD_HEIGHT]]: without arguments the built-in
// puzzle, else the picture cut COLS x ROWS on a field of that size (the built-in field's by default).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "grab_point.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtWindows.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewPuzzle.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

QtHost* probeHost = nullptr;
QElapsedTimer sinceStart;
bool dragging = false;
int redraws = 0, ticks = 0, shownAtPress = 0, shownAtRelease = 0;
qint64 pressedAt = 0, releasedAt = 0;

int FramesShown() {
    const auto* field = static_cast<const PlayFieldWidget*>(probeHost->PlayField());
    return field ? field->FramesShown() : 0;
}

LParam CountingDispatch(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window == WindowId::PlayField) {
        if (message == MsgLeftButtonDown && !dragging) {
            dragging = true;
            shownAtPress = FramesShown();
            pressedAt = sinceStart.elapsed();
            redraws = ticks = 0;
        } else if (message == MsgLeftButtonUp && dragging) {
            dragging = false;
            shownAtRelease = FramesShown();
            releasedAt = sinceStart.elapsed();
        } else if (dragging && message == MsgRedraw) {
            ++redraws;
        } else if (dragging && message == MsgTimer) {
            ++ticks;
        }
    }
    return DispatchMessage(game, window, message, wParam, lParam);
}

void ReportGrabPoint(const Game& game) {
    int x = 0, y = 0;
    if (TopPieceGrabPoint(game, x, y)) {
        std::printf("grab %d %d\n", x, y);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvi! Jigsaw");
    QApplication::setDesktopFileName("tolvi-jigsaw");
    QtHost host;
    probeHost = &host;
    host.CloseOnTerminationSignals();
    const ShellWindow shellWindow;
    Game game(host, shellWindow);
    sinceStart.start();
    // Once the loop runs, Init is done: the puzzle is up, and the handler GameMain installed is ours to wrap.
    const QStringList arguments = QApplication::arguments();
    QTimer::singleShot(0, [&host, &game, arguments] {
        if (arguments.size() >= 4) {
            if (arguments.size() >= 6)
                SetPlayFieldSize(game, arguments[4].toInt(), arguments[5].toInt());
            NewPuzzleSettings settings;
            settings.picturePath = arguments[1].toStdString();
            settings.cols = arguments[2].toInt();
            settings.rows = arguments[3].toInt();
            if (!StartPuzzleFromPicture(game, settings))
                std::printf("no puzzle of %s\n", settings.picturePath.c_str());
        }
        host.SetMessageHandler([&game](WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
            return CountingDispatch(game, window, message, wParam, lParam);
        });
        ReportGrabPoint(game);
    });
    const int code = GameMain(game);
    std::printf("drag %lld ms: %d frames shown, %d frames between ticks, %d ticks\n",
                static_cast<long long>(releasedAt - pressedAt), shownAtRelease - shownAtPress, redraws, ticks);
    return code;
}
