// The new-puzzle dialog's texts, settings, preview and commands.
#include "dialogs/NewPuzzleDialog.h"

#include <algorithm>

#include "core/Texts.h"
#include "dialogs/CutPreview.h"
#include "pictures/PictureSource.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "puzzle/PieceGrid.h"

namespace tolvi {

// The dialog's texts stand in the text table in the order of NewPuzzleDialog::Text.
static_assert(static_cast<int>(TextId::NewPuzzleCancel) - static_cast<int>(TextId::NewPuzzleTitle) ==
              static_cast<int>(NewPuzzleDialog::Text::Cancel));

// Handed out by reference because the dialog's destructor assigns through it; the constructor only
// copies from it.
NewPuzzleSettings& LastNewPuzzleSettings(Game& game) { return game.lastNewPuzzleSettings; }

NewPuzzleDialog::NewPuzzleDialog(Game& starting) : game(starting), settings(LastNewPuzzleSettings(starting)) {
    // The remembered path is taken out of the settings before it is tried, so they name a picture
    // only once it has loaded. If the file no longer opens, the path stays empty and Start
    // refuses.
    const std::string chosen = settings.picturePath;
    settings.picturePath.clear();
    if (!chosen.empty())
        ChoosePicture(chosen);
}

NewPuzzleDialog::~NewPuzzleDialog() {
    // Runs however the dialog was closed, so choices made before a Cancel are remembered too.
    LastNewPuzzleSettings(game) = settings;
    FreeImage(preview);
}

std::string NewPuzzleDialog::TextOf(Text text) const {
    // Text values are offsets from NewPuzzleTitle. The static_assert compares only the distance
    // between the two ends, so a new text must take the same place in both enums.
    const auto id = static_cast<TextId>(static_cast<int>(TextId::NewPuzzleTitle) + static_cast<int>(text));
    return std::string(tolvi::Text(id, game.uiLanguage));
}

std::string NewPuzzleDialog::TooLargeText() const { return PictureTooLargeText(game.uiLanguage); }

std::string NewPuzzleDialog::PieceCountText() const {
    // Counted from the grid, as settings.pieceCount is 0 once columns or rows were set by hand: 10
    // x 8 gives 80.
    const int count = settings.cols * settings.rows;
    return std::to_string(count) + " " + std::string(tolvi::Text(PluralOf(count), game.uiLanguage));
}

std::string NewPuzzleDialog::PicturePatterns() { return tolvi::PicturePatterns(); }

bool NewPuzzleDialog::ChoosePicture(const std::string& path) {
    // Loaded into a local first, so a failure leaves the earlier picture, path and preview in
    // place.
    auto loaded = std::make_unique<PictureSource>();
    // Silent and standing: the preview shows one frame and never sounds.
    chosenTooLarge = false;
    if (!loaded->LoadNamedPicture(
            {*game.host, game.soundSystem, LargestPictureSize(*game.host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), -1, false)) {
        chosenTooLarge = loaded->tooLarge;
        return false;
    }
    // The order matters: WorkOutGrid reads the new picture's size, and RedrawPreview draws the
    // grid that it worked out.
    previewPicture = std::move(loaded);
    settings.picturePath = path;
    WorkOutGrid();
    RedrawPreview();
    return true;
}

void NewPuzzleDialog::SetColumns(int cols) {
    settings.cols = std::clamp(cols, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
    // Zero marks a grid set by hand: WorkOutGrid then returns early, and a picture chosen later
    // keeps these columns and rows.
    settings.pieceCount = 0;
    RedrawPreview();
}

void NewPuzzleDialog::SetRows(int rows) {
    settings.rows = std::clamp(rows, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
    settings.pieceCount = 0;
    RedrawPreview();
}

void NewPuzzleDialog::ChoosePieceCount(int count) {
    if (std::find(OfferedPieceCounts.begin(), OfferedPieceCounts.end(), count) == OfferedPieceCounts.end())
        return;
    settings.pieceCount = count;
    WorkOutGrid();
    RedrawPreview();
}

void NewPuzzleDialog::WorkOutGrid() {
    if (settings.pieceCount == 0)
        return;
    // Before a picture is chosen, the shape of the built-in one.
    const int width = previewPicture ? previewPicture->width : 4;
    const int height = previewPicture ? previewPicture->height : 3;
    const PieceGrid grid =
        GridForPieceCount(settings.pieceCount, width, height, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
    settings.cols = grid.cols;
    settings.rows = grid.rows;
}

void NewPuzzleDialog::SetNodeVariation(int percent) {
    settings.nodeVariation = std::clamp(percent, 0, NewPuzzleSettings::MaxVariation);
    RedrawPreview();
}

void NewPuzzleDialog::SetKnobVariation(int percent) {
    settings.knobVariation = std::clamp(percent, 0, NewPuzzleSettings::MaxVariation);
    RedrawPreview();
}

void NewPuzzleDialog::RedrawPreview() {
    // The setters may be called before a picture is chosen; their values then show when
    // ChoosePicture redraws.
    if (!previewPicture)
        return;
    DrawCutPreview(preview, *previewPicture, PreviewWidth, PreviewHeight, settings.cols, settings.rows,
                   settings.nodeVariation, settings.knobVariation);
}

bool NewPuzzleDialog::Start() {
    if (settings.picturePath.empty())
        return false;
    // A second load, separate from previewPicture, so the preview stays usable while the dialog is
    // open. A null result keeps Accepted false.
    picture = LoadNewPuzzlePicture(game, settings.picturePath);
    return picture != nullptr;
}

void NewPuzzleDialog::StartAccepted() {
    if (picture)
        StartNewPuzzle(game, settings, std::move(picture));
}

void RunNewPuzzleDialog(Game& game) {
    // StartAccepted must run while the dialog lives, since it owns the loaded picture. The chosen
    // settings reach the game's remembered ones only afterwards, in the destructor.
    NewPuzzleDialog dialog(game);
    game.host->RunNewPuzzle(dialog, WindowId::PlayField);
    dialog.StartAccepted();
}

}  // namespace tolvi
