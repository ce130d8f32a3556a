// The background dialog's commands, its colour swatch, preview and choosers.
#include "dialogs/BackgroundDialog.h"

#include "core/Texts.h"
#include "platform/Host.h"
#include "puzzle/Background.h"
#include "shell/Globals.h"

namespace tolvi {

ColourRgb RgbFromPixel(std::uint16_t pixel) {
    return {static_cast<std::uint8_t>((pixel & 0xF800) >> 8), static_cast<std::uint8_t>((pixel & 0x07E0) >> 3),
            static_cast<std::uint8_t>((pixel & 0x001F) << 3)};
}

std::uint16_t PixelFromRgb(const ColourRgb& colour) {
    return static_cast<std::uint16_t>(((colour.red << 8) & 0xF800) | ((colour.green << 3) & 0x07E0) |
                                      (colour.blue >> 3));
}

void ShowColourSwatch(DialogControls& dialog, int control, std::uint16_t colour) {
    std::uint16_t pixels[swatchSide * swatchSide];
    for (std::uint16_t& p : pixels)
        p = colour;
    dialog.SetControlBitmap(control, reinterpret_cast<const std::uint8_t*>(pixels), swatchSide, swatchSide,
                            swatchSide * 2);
}

int ChooseBackgroundColour(std::uint16_t& colour) {
    ColourRgb rgb = RgbFromPixel(colour);
    if (!TheHost().ChooseColour(rgb, customColours))
        return 0;
    colour = PixelFromRgb(rgb);
    return 1;
}

int ChooseBackgroundBitmap(DialogControls& dialog) {
    if (!TheHost().ChooseFileToOpen("", "bmp", "*.bmp", "bmp", bitmapFileName))
        return 0;
    if (!dialogBackground.LoadBackground(bitmapFileName.c_str())) {
        // The player chose this file, so a silent refusal would look like a dialog that ignores them.
        const std::string text = TextWith(TextId::BackgroundUnusable, uiLanguage, {bitmapFileName});
        TheHost().MessageBox(text, Text(TextId::GameCaption, uiLanguage), true);
        return 0;
    }
    dialogBackground.DrawBackgroundPreview(dialog, idPreview, previewWidth, previewHeight, dialogColour, dialogSolid,
                                           dialogTiled);
    return 1;
}

void BackgroundDialog::DrawPreview(DialogControls& dialog) {
    dialogBackground.DrawBackgroundPreview(dialog, idPreview, previewWidth, previewHeight, dialogColour, dialogSolid,
                                           dialogTiled);
}

void BackgroundDialog::CheckRadioButtons(DialogControls& dialog) {
    dialog.CheckRadioButton(idSolidColour, idBitmap, dialogSolid ? idSolidColour : idBitmap);
    dialog.CheckRadioButton(idTile, idResize, dialogTiled ? idTile : idResize);
}

void BackgroundDialog::InitDialog(DialogControls& dialog) {
    dialogColour = static_cast<std::uint16_t>(puzzle.backgroundColour);
    dialogSolid = puzzle.backgroundSolid;
    dialogTiled = puzzle.backgroundTiled;
    ShowColourSwatch(dialog, idColourSwatch, dialogColour);
    // A bitmap that no longer loads can only be shown as the colour; the buttons say so.
    if (!dialogBackground.LoadBackground(puzzle.background.path) && dialogSolid == 0)
        dialogSolid = 1;
    CheckRadioButtons(dialog);
    DrawPreview(dialog);
}

void BackgroundDialog::Command(DialogControls& dialog, int id) {
    switch (id) {
    case idSolidColour:
        dialogSolid = 1;
        DrawPreview(dialog);
        break;
    case idBitmap:
        dialogSolid = 0;
        DrawPreview(dialog);
        break;
    case idChooseColour:
        if (ChooseBackgroundColour(dialogColour)) {
            ShowColourSwatch(dialog, idColourSwatch, dialogColour);
            DrawPreview(dialog);
        }
        break;
    case idChooseBitmap: ChooseBackgroundBitmap(dialog); break;
    case idTile:
        dialogTiled = 1;
        DrawPreview(dialog);
        break;
    case idResize:
        dialogTiled = 0;
        DrawPreview(dialog);
        break;
    case idDefault: {
        dialogSolid = 1;
        dialogTiled = 1;
        dialogColour = defaultBackgroundColour;
        const std::string path = dataDirectory + defaultBackgroundFile;
        dialogBackground.LoadBackground(path.c_str());
        ShowColourSwatch(dialog, idColourSwatch, dialogColour);
        CheckRadioButtons(dialog);
        DrawPreview(dialog);
        break;
    }
    case idSet:
        puzzle.backgroundColour = dialogColour;
        puzzle.backgroundTiled = dialogTiled;
        if (dialogBackground.loaded)
            puzzle.background.LoadBackground(dialogBackground.path);
        puzzle.backgroundSolid = dialogSolid;
        display.MarkAllDamaged();  // the ground under every piece is another
        dialog.EndDialog(1);
        break;
    case idCancel: dialog.EndDialog(0); break;
    default: break;
    }
}

int OpenBackgroundDialog() {
    BackgroundDialog dialog;
    return TheHost().RunModalDialog(static_cast<int>(dialogIds[0]), dialog);
}

}  // namespace tolvi
