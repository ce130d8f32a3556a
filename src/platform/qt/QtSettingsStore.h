// The player's settings in an INI file, read once when made and written whole on Save.
#pragma once

#include <QString>
#include <map>
#include <string>

#include "platform/SettingsStore.h"

namespace tolvi {

class QtSettingsStore : public SettingsStore {
public:
    // Reads the file at path; a file that is missing, unreadable or damaged gives an empty store.
    explicit QtSettingsStore(QString path);
    // The file of the user's settings: tolvi-jigsaw/settings.ini in the desktop's folder of settings.
    static QString DefaultPath();

    std::optional<std::string> Value(std::string_view key) override;
    void SetValue(std::string_view key, std::string_view value) override;
    // Replaces the file (a damaged one too) by one holding every value, written atomically; a file that
    // cannot be replaced is left as it is.
    bool Save() override;

private:
    QString path_;
    std::map<std::string, std::string, std::less<>> values_;
    int saves_ = 0;  // numbers the files written, so that each has a name of its own
};

}  // namespace tolvi
