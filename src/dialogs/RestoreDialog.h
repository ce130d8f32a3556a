// What the "Restore Puzzles" dialog does, without widgets: its texts, the list of the current folder,
// the volumes, the preview of the chosen file and the restore. The host shows widgets bound to it
// (Host::RunRestoreDialog).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FileBrowser.h"
#include "core/Image.h"

namespace tolvi {

struct Game;

class RestoreDialog {
public:
    static constexpr int PreviewId = 1046;
    static constexpr int ListId = 1045;
    static constexpr int VolumeComboId = 1044;
    static constexpr int PathId = 1043;
    static constexpr int SizeId = 1042;
    static constexpr const char* Pattern = "*.pzq";

    // Browses with the game's file browser, or with another one, and restores into the game.
    explicit RestoreDialog(Game& restoring);
    RestoreDialog(Game& restoring, FileBrowser& shared) : game(restoring), browser(shared) {}

    // In the interface language.
    std::string Title() const;
    std::string ToPuzzleText() const;
    std::string PatternLabel() const;

    // On opening: the volumes as mounted now, the current volume's folder, the preview of its file.
    void Open();
    // The list's selection moved to line (a click, the keys or a double click): a folder line is
    // opened at once; then the selected file, if any, is previewed.
    void SelectLine(int line);
    // Another volume chosen in the combo: its remembered folder and file.
    void SelectVolume(int index);
    // DialogOk restores the file previewed (when one was) and closes with 1; DialogCancel closes with 0.
    // True when the dialog closes; other ids are ignored.
    bool Command(int id);

    const std::vector<ListLine>& Lines() const { return lines; }
    int SelectedLine() const { return selectedLine; }
    const std::vector<std::string>& VolumeLines() const { return volumes; }
    int SelectedVolume() const { return selectedVolume; }
    // The preview picture, RGB565; without pixels until a file was previewed. Valid while the dialog is.
    const Image& Preview() const { return preview; }
    const std::string& PathText() const { return pathText; }  // the full path of the file previewed
    const std::string& SizeText() const { return sizeText; }  // "C * R = N pies"
    bool ToPuzzleEnabled() const { return toPuzzleEnabled; }
    int Result() const { return result; }

private:
    void ShowPuzzlePreview();

    Game& game;
    FileBrowser& browser;
    std::vector<ListLine> lines;
    int selectedLine = 0;
    std::vector<std::string> volumes;
    int selectedVolume = 0;
    std::vector<std::uint8_t> previewPixels;
    Image preview;
    std::string pathText;
    std::string sizeText;
    bool toPuzzleEnabled = false;
    int result = 0;
};

}  // namespace tolvi
