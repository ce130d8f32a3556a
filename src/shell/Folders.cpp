// Setting up the game's folders at start.
#include "shell/Folders.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/ReplacingFile.h"
#include "core/Texts.h"
#include "platform/Host.h"
#include "play/RecordTable.h"
#include "shell/BuiltIns.h"
#include "shell/Globals.h"

namespace tolvi {

namespace {

bool Writable(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool NotWritable(const std::string& folder) {
    TheHost().MessageBox(TextWith(TextId::NotWritable, uiLanguage, {folder}), Text(TextId::ErrorCaption, uiLanguage),
                         false);
    return false;
}

}  // namespace

bool SetUpFolders() {
    const GameFolders folders = TheHost().Folders();
    dataDirectory = folders.readOnlyData;
    userDirectory = folders.userData;
    startupPuzzle.RemoveFiles();  // a start after an earlier one in the same process
    if (!runFolder.Make(folders.temporary, IsBuiltInFileName))
        return NotWritable(folders.temporary);
    programDirectory = runFolder.Path();
    if (!Writable(userDirectory))
        return NotWritable(userDirectory);
    RemoveStaleTemporaryFiles(userDirectory);
    TakeOverRecordFile(folders.executable);
    return true;
}

}  // namespace tolvi
