// The settings store of the desktop host, through QSettings.
#include "platform/qt/QtSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <utility>

namespace tolvi {

QtSettingsStore::QtSettingsStore(QString path) : path_(std::move(path)) {
    if (!QFileInfo(path_).isFile())
        return;
    QSettings file(path_, QSettings::IniFormat);
    // Half a damaged file is no better than none: what it held may be any mix of old and broken.
    if (file.status() != QSettings::NoError)
        return;
    for (const QString& key : file.allKeys())
        values_[key.toStdString()] = file.value(key).toString().toStdString();
}

QString QtSettingsStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tolvi-jigsaw/settings.ini";
}

std::optional<std::string> QtSettingsStore::Value(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void QtSettingsStore::SetValue(std::string_view key, std::string_view value) { values_[std::string(key)] = value; }

bool QtSettingsStore::Save() {
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    // Written whole under a name of its own, then put in the old file's place: a damaged file is never
    // merged into, and a failed write leaves the last good one.
    const QString written =
        path_ + ".new-" + QString::number(QCoreApplication::applicationPid()) + "-" + QString::number(++saves_);
    {
        QSettings file(written, QSettings::IniFormat);
        for (const auto& [key, value] : values_)
            file.setValue(QString::fromStdString(key), QString::fromStdString(value));
        file.sync();
        if (file.status() != QSettings::NoError) {
            QFile::remove(written);
            return false;
        }
    }
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(written);
        return false;
    }
    return true;
}

}  // namespace tolvi
