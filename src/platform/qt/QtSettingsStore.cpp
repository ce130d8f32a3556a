// The settings store of the desktop host, through QSettings.
#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <utility>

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
    // QSettings keeps what it could not parse and would write it back: a damaged file goes first.
    QSettings probe(path_, QSettings::IniFormat);
    if (probe.status() != QSettings::NoError && QFileInfo(path_).isFile())
        QFile::remove(path_);
    QSettings file(path_, QSettings::IniFormat);
    file.clear();
    for (const auto& [key, value] : values_)
        file.setValue(QString::fromStdString(key), QString::fromStdString(value));
    file.sync();
    return file.status() == QSettings::NoError;
}
