// What the new-puzzle dialog does, without widgets: its texts, the settings being chosen, the preview
// of the cut and its commands. The host shows widgets bound to it (Host::RunNewPuzzle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Image.h"
#include "play/NewPuzzle.h"

namespace tolvi {

class PictureSource;
struct Game;

class NewPuzzleDialog {
public:
    // The preview's box; the preview keeps the picture's aspect inside it.
    static constexpr int PreviewWidth = 360;
    static constexpr int PreviewHeight = 270;

    enum class Text {
        Title,
        Picture,  // the label of the picture line
        NoPicture,  // the picture line before one is chosen
        Browse,
        NotAPicture,  // shown when a file chosen does not open as a picture
        ChooserTitle,
        PictureKinds,  // the chooser's filter name
        Columns,
        Rows,
        PieceCounts,  // the label of the offered counts
        ByHand,  // the counts' line while columns and rows are set by hand
        NodeVariation,
        KnobVariation,
        Turning,
        Clock,
        EasyJoining,
        Start,
        Cancel,
    };

    // Opens with the settings of the game's last dialog (LastNewPuzzleSettings); the picture
    // chosen last is loaded again for the preview. The game's interface language gives the texts.
    explicit NewPuzzleDialog(Game& starting);
    ~NewPuzzleDialog();
    NewPuzzleDialog(const NewPuzzleDialog&) = delete;
    NewPuzzleDialog& operator=(const NewPuzzleDialog&) = delete;

    // A text in the game's interface language (UTF-8).
    std::string TextOf(Text text) const;
    // What the player is told of a picture refused for its size, in the game's interface language.
    std::string TooLargeText() const;
    // "80 pieces" for the grid chosen, in the current language.
    std::string PieceCountText() const;
    // The chooser's patterns for them, in both cases: "*.jpg *.JPG *.png *.PNG ...".
    static std::string PicturePatterns();

    const NewPuzzleSettings& Settings() const { return settings; }
    // Chooses the picture and loads it for the preview. False when it cannot be loaded: the picture
    // chosen before stays.
    bool ChoosePicture(const std::string& path);
    // The last picture chosen was refused for its size.
    bool ChosenTooLarge() const { return chosenTooLarge; }
    bool HasPicture() const { return preview.bits != nullptr; }
    // Each setter clamps to the setting's range, so a number out of range cannot be set. Setting
    // columns or rows by hand leaves the offered count.
    void SetColumns(int cols);
    void SetRows(int rows);
    // Works out columns and rows for one of the offered piece counts with pieces as square as the
    // chosen picture allows (a 4 x 3 picture before one is chosen), and again for every picture chosen
    // after it. A count that is not offered is ignored.
    void ChoosePieceCount(int count);
    void SetNodeVariation(int percent);
    void SetKnobVariation(int percent);
    void SetRotationAllowed(bool allowed) { settings.rotationAllowed = allowed; }
    void SetClockShown(bool shown) { settings.clockShown = shown; }
    void SetEasyJoining(bool easy) { settings.easyJoining = easy; }

    // The picture fitted into the preview box with the chosen cut drawn over it; empty without a picture.
    const Image& Preview() const { return preview; }

    // "Start": loads the picture for the puzzle. True when it loaded: the dialog closes and Accepted()
    // is set. False, after a message naming the file, when it did not (or no picture is chosen): the
    // dialog stays open and the current puzzle is untouched.
    bool Start();
    bool Accepted() const { return picture != nullptr; }
    // After an accepted dialog: starts the puzzle on the loaded picture.
    void StartAccepted();

private:
    void RedrawPreview();
    void WorkOutGrid();  // columns and rows for settings.pieceCount and the chosen picture

    Game& game;
    NewPuzzleSettings settings;
    bool chosenTooLarge = false;
    std::unique_ptr<PictureSource> previewPicture;  // silent, not playing: only its first frame is shown
    std::unique_ptr<PictureSource> picture;  // loaded by Start for the puzzle itself
    Image preview;
};

// The values the last dialog closed with, which the next one opens with: the defaults until a dialog
// has been used, or what an earlier run left.
NewPuzzleSettings& LastNewPuzzleSettings(Game& game);

// Toolbar command: runs the dialog over the play field and starts the puzzle it accepted.
void RunNewPuzzleDialog(Game& game);

}  // namespace tolvi
