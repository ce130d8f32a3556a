// Setting up the game's folders at start.
#include "shell/Folders.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/ReplacingFile.h"
#include "core/Texts.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "shell/BuiltIns.h"

namespace tolvi {

namespace {

bool Writable(const std::string& folder) {
    // The error_code overloads report failure without throwing. The result of creating isn't
    // looked at, because the checks below decide by what exists afterwards; a folder already there
    // passes too.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Creating files in a folder takes both write and search permission, hence the two flags.
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The result is false in every case, so that a caller can report and fail in one return statement.
bool NotWritable(const Game& game, const std::string& folder) {
    game.host->MessageBox(TextWith(TextId::NotWritable, game.uiLanguage, {folder}),
                         Text(TextId::ErrorCaption, game.uiLanguage), false);
    return false;
}

}  // namespace

bool SetUpFolders(Game& game) {
    const GameFolders folders = game.host->Folders();
    game.dataDirectory = folders.readOnlyData;
    game.userDirectory = folders.userData;
    game.startupPuzzle.RemoveFiles();  // a start after an earlier one in the same process
    if (!game.runFolder.Make(folders.temporary, IsBuiltInFileName))
        return NotWritable(game, folders.temporary);
    game.programDirectory = game.runFolder.Path();
    // Checked before the two calls below, which work on files in the user's folder.
    if (!Writable(game.userDirectory))
        return NotWritable(game, game.userDirectory);
    RemoveStaleTemporaryFiles(game.userDirectory);
    TakeOverRecordFile(game.userDirectory, folders.executable);
    return true;
}

}  // namespace tolvi
