// The program: the Qt application, its host, and the game's entry point.
#include <QApplication>
#include <string>

#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvi! Jigsaw");
    QApplication::setDesktopFileName("tolvi-jigsaw");
    QtHost host;
    host.CloseOnTerminationSignals();
    // Qt has taken its own options out of the arguments; what is left first is a file to open. Its
    // bytes are the file's name as the system knows it, whatever the locale would make of them.
    const std::string startFile = argc > 1 ? std::string(argv[1]) : std::string();
    const ShellWindow window;
    Game game(host, window);
    return GameMain(game, startFile);
}
