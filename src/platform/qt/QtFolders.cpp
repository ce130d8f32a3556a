// The game's folders from QStandardPaths and the executable's place.
#include "platform/qt/QtFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tolvi {

namespace {

constexpr const char* GameFolderName = "tolvi-jigsaw";

std::string WithSlash(const QString& folder) {
    std::string path = QFile::encodeName(QDir::cleanPath(folder)).toStdString();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

}  // namespace

GameFolders StandardGameFolders() {
    GameFolders folders;
    folders.userData =
        WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + '/' + GameFolderName);
    folders.temporary = WithSlash(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString executable = QCoreApplication::applicationDirPath();
    folders.executable = WithSlash(executable);
    // An installed game finds its data at the same place relative to its executable, whatever the prefix.
    const QDir installed(executable + '/' + TOLVI_DATA_FROM_BINARY);
    folders.readOnlyData = installed.exists() ? WithSlash(installed.absolutePath()) : folders.executable;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        documents = QDir::homePath();
    folders.documents = WithSlash(documents);
    return folders;
}

}  // namespace tolvi
