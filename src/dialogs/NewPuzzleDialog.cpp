// The new-puzzle dialog's texts, settings, preview and commands.
#include "dialogs/NewPuzzleDialog.h"

#include <algorithm>
#include <cctype>

#include "core/Texts.h"
#include "dialogs/CutPreview.h"
#include "pictures/PictureSource.h"
#include "platform/Host.h"
#include "puzzle/PieceGrid.h"
#include "shell/Globals.h"

namespace tolvi {

// The dialog's texts stand in the text table in the order of NewPuzzleDialog::Text.
static_assert(static_cast<int>(TextId::NewPuzzleCancel) - static_cast<int>(TextId::NewPuzzleTitle) ==
              static_cast<int>(NewPuzzleDialog::Text::Cancel));

NewPuzzleSettings& LastNewPuzzleSettings() {
    static NewPuzzleSettings last;
    return last;
}

NewPuzzleDialog::NewPuzzleDialog() : settings(LastNewPuzzleSettings()) {
    const std::string chosen = settings.picturePath;
    settings.picturePath.clear();
    if (!chosen.empty())
        ChoosePicture(chosen);
}

NewPuzzleDialog::~NewPuzzleDialog() {
    LastNewPuzzleSettings() = settings;
    FreeImage(preview);
}

std::string NewPuzzleDialog::TextOf(Text text) {
    const auto id = static_cast<TextId>(static_cast<int>(TextId::NewPuzzleTitle) + static_cast<int>(text));
    return std::string(tolvi::Text(id, uiLanguage));
}

std::string NewPuzzleDialog::PieceCountText() const {
    const int count = settings.cols * settings.rows;
    return std::to_string(count) + " " + std::string(tolvi::Text(PluralOf(count), uiLanguage));
}

const std::vector<std::string>& NewPuzzleDialog::PictureExtensions() {
    static const std::vector<std::string> extensions = {"jpg", "jpeg", "png", "avi", "zvk", "wmf", "emf"};
    return extensions;
}

std::string NewPuzzleDialog::PicturePatterns() {
    std::string patterns;
    for (const std::string& extension : PictureExtensions()) {
        std::string upper = extension;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        patterns += (patterns.empty() ? "*." : " *.") + extension + " *." + upper;
    }
    return patterns;
}

bool NewPuzzleDialog::ChoosePicture(const std::string& path) {
    auto loaded = std::make_unique<PictureSource>();
    // Silent and standing: the preview shows one frame and never sounds.
    chosenTooLarge = false;
    if (!loaded->LoadNamedPicture(TheHost(), path.c_str(), -1, false)) {
        chosenTooLarge = loaded->tooLarge;
        return false;
    }
    previewPicture = std::move(loaded);
    settings.picturePath = path;
    WorkOutGrid();
    RedrawPreview();
    return true;
}

void NewPuzzleDialog::SetColumns(int cols) {
    settings.cols = std::clamp(cols, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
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
    if (!previewPicture)
        return;
    DrawCutPreview(preview, *previewPicture, PreviewWidth, PreviewHeight, settings.cols, settings.rows,
                   settings.nodeVariation, settings.knobVariation);
}

bool NewPuzzleDialog::Start() {
    if (settings.picturePath.empty())
        return false;
    picture = LoadNewPuzzlePicture(settings.picturePath);
    return picture != nullptr;
}

void NewPuzzleDialog::StartAccepted() {
    if (picture)
        StartNewPuzzle(settings, std::move(picture));
}

void RunNewPuzzleDialog() {
    NewPuzzleDialog dialog;
    TheHost().RunNewPuzzle(dialog, WindowId::PlayField);
    dialog.StartAccepted();
}

}  // namespace tolvi
