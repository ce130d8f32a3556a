// The program: the Qt application, its host, and the game's entry point.
#include <QApplication>
#include <QFile>
#include <string>

#include "platform/qt/QtHost.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvi! Jigsaw");
    QApplication::setDesktopFileName("tolvi-jigsaw");
    QtHost host;
    SetHost(&host);
    host.CloseOnTerminationSignals();
    // Qt has taken its own options out of the arguments; what is left first is a file to open.
    const QStringList arguments = QApplication::arguments();
    const std::string startFile = arguments.size() > 1 ? QFile::encodeName(arguments[1]).toStdString() : std::string();
    const int code = GameMain(startFile);
    SetHost(nullptr);
    return code;
}
