// The "Restore Puzzles" dialog's logic: walking the volumes and folders, previewing a saved puzzle
// without restoring it, and the restore.
#include "dialogs/RestoreDialog.h"

#include <cstdio>
#include <utility>

#include "core/Texts.h"
#include "dialogs/RecordDialogs.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/SaveRestore.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"

namespace tolvi {

// Keeps a list of lines, a list of volumes and one previewed puzzle in step with a file browser.
// Open, SelectLine and SelectVolume each refresh what they changed and end in ShowPuzzlePreview,
// which reads the selected file. Only a successful read replaces the picture, path and size text,
// so these describe the last readable file, not necessarily the selected line. Command restores
// from that path.
std::string RestoreDialog::Title() const { return std::string(Text(TextId::RestoreTitle, game.uiLanguage)); }

std::string RestoreDialog::ToPuzzleText() const { return std::string(Text(TextId::RestoreToPuzzle, game.uiLanguage)); }

// Binds to the game's own browser, so the drive, folder and chosen file outlast the dialog.
RestoreDialog::RestoreDialog(Game& restoring) : RestoreDialog(restoring, restoring.fileBrowser) {}

std::string RestoreDialog::PatternLabel() const { return std::string(Text(TextId::RestorePattern, game.uiLanguage)); }

void RestoreDialog::Open() {
    browser.RefreshDrives();
    selectedVolume = browser.FillDriveCombo(volumes);
    selectedLine = browser.FillFileList(lines, browser.currentDrive, Pattern);
    ShowPuzzlePreview();
}

void RestoreDialog::SelectLine(int line) {
    if (line < 0 || line >= static_cast<int>(lines.size()))
        return;
    selectedLine = line;
    if (lines[static_cast<std::size_t>(line)].kind != ListLine::Kind::File) {
        // A copy, because OpenListLine is also handed the list to change, and a reference into it
        // could dangle.
        const ListLine chosen = lines[static_cast<std::size_t>(line)];
        const int select = browser.OpenListLine(chosen, lines, volumes, Pattern);
        // A negative result keeps the clicked line selected; not being a file, it leaves the
        // preview alone.
        if (select >= 0) {
            selectedLine = select;
            selectedVolume = browser.currentDrive;
        }
    }
    ShowPuzzlePreview();
}

void RestoreDialog::SelectVolume(int index) {
    if (index < 0 || index >= static_cast<int>(volumes.size()))
        return;
    selectedVolume = index;
    selectedLine = browser.FillFileList(lines, index, Pattern);
    ShowPuzzlePreview();
}

bool RestoreDialog::Command(int id) {
    if (id == DialogOk) {
        // Empty until some file has been previewed; the dialog still closes with 1 then.
        if (!pathText.empty())
            RestorePuzzle(game, pathText);
        result = 1;
        return true;
    }
    if (id == DialogCancel) {
        result = 0;
        return true;
    }
    return false;
}

void RestoreDialog::ShowPuzzlePreview() {
    if (selectedLine < 0 || selectedLine >= static_cast<int>(lines.size()))
        return;
    const ListLine& line = lines[static_cast<std::size_t>(selectedLine)];
    if (line.kind != ListLine::Kind::File)
        return;
    if (browser.currentDrive < 0 || browser.currentDrive >= static_cast<int>(browser.drives.size()))
        return;
    DriveEntry& drive = browser.drives[static_cast<std::size_t>(browser.currentDrive)];
    drive.chosenFile = line.name;
    // Avoids a doubled slash: "/" gives "/a.pzq", "/saves" gives "/saves/a.pzq". The folder must
    // not be empty, as back() needs a character.
    const std::string path = drive.folder + (drive.folder.back() == '/' ? "" : "/") + line.name;

    SavedPreview saved;
    bool ok;
    {
        // The inner block ends the stream's life before any message is shown.
        PuzzleStream stream(path, false);
        ok = ReadSavedPreview(stream, saved);
    }
    if (!ok) {
        // The preview shown before stays.
        Host& host = *game.host;
        host.MessageBox(Text(TextId::RestoreBroken, game.uiLanguage), Text(TextId::GameCaption, game.uiLanguage),
                        false);
        host.SetCursor(CursorId::Normal);
        return;
    }

    // The image only borrows the vector's memory, so bits must be set again whenever previewPixels
    // changes, and FreeImage must not be called on it.
    previewPixels = std::move(saved.pixels);
    preview = Image{};
    preview.bits = previewPixels.data();
    preview.width = saved.width;
    preview.height = saved.height;
    preview.pitch = saved.pitch;
    preview.bitsPerPixel = 16;
    pathText = path;
    char size[64];
    // A 10 x 8 cut reads "10 * 8 = 80 pies". Three ints of the longest form still fit in the
    // buffer.
    std::snprintf(size, sizeof size, "%d * %d = %d pies", saved.cols, saved.rows, saved.cols * saved.rows);
    sizeText = size;
    toPuzzleEnabled = true;
}

}  // namespace tolvi
