// The program: the Qt application, its host, and the game's entry point.
#include <QApplication>

#include "platform/qt/QtHost.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvi! Jigsaw");
    QApplication::setDesktopFileName("tolvi-jigsaw");
    QtHost host;
    SetHost(&host);
    host.CloseOnTerminationSignals();
    const int code = GameMain();
    SetHost(nullptr);
    return code;
}
