// The background dialog's commands, its colour swatch, preview and choosers.
#include "dialogs/BackgroundDialog.h"

#include "core/Texts.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "puzzle/Background.h"

namespace tolvi {

// Runs the background dialog on working copies kept in Game: dialogColour, dialogSolid,
// dialogTiled and dialogBackground. InitDialog fills them from the puzzle at each opening, and the
// commands change them and redraw the preview. Only "Set" carries them over to the puzzle, so
// cancelling leaves its background as it was. The colour functions convert between the 16-bit
// pixels stored here and the 8-bit components of the colour chooser.
ColourRgb RgbFromPixel(std::uint16_t pixel) {
    // Each field moves to the top of its byte and the low bits stay zero: 0xA514 gives 160, 160,
    // 160, but white, 0xFFFF, gives 248, 252, 248 rather than 255.
    return {static_cast<std::uint8_t>((pixel & 0xF800) >> 8), static_cast<std::uint8_t>((pixel & 0x07E0) >> 3),
            static_cast<std::uint8_t>((pixel & 0x001F) << 3)};
}

// Drops the low three bits of red and blue and the low two of green: 255, 128, 7 becomes 0xFC00. A
// pixel that went through RgbFromPixel comes back unchanged.
std::uint16_t PixelFromRgb(const ColourRgb& colour) {
    return static_cast<std::uint16_t>(((colour.red << 8) & 0xF800) | ((colour.green << 3) & 0x07E0) |
                                      (colour.blue >> 3));
}

void ShowColourSwatch(DialogControls& dialog, int control, std::uint16_t colour) {
    std::uint16_t pixels[SwatchSide * SwatchSide];
    for (std::uint16_t& p : pixels)
        p = colour;
    // The last argument is the length of a row in bytes: 16 pixels of 2 bytes, 32. The pixels are
    // a local array and end with this function.
    dialog.SetControlBitmap(control, reinterpret_cast<const std::uint8_t*>(pixels), SwatchSide, SwatchSide,
                            SwatchSide * 2);
}

// The chooser works on a local copy, so colour is untouched when it is cancelled. A confirmed
// colour is cut to 5-6-5, so the swatch may differ slightly from what was picked.
int ChooseBackgroundColour(Host& host, std::uint16_t& colour, std::array<std::uint32_t, 16>& customColours) {
    ColourRgb rgb = RgbFromPixel(colour);
    if (!host.ChooseColour(rgb, customColours))
        return 0;
    colour = PixelFromRgb(rgb);
    return 1;
}

int ChooseBackgroundBitmap(Game& game, DialogControls& dialog) {
    if (!game.host->ChooseFileToOpen("", "bmp", "*.bmp", "bmp", game.bitmapFileName))
        return 0;
    if (!game.dialogBackground.LoadBackground(game.bitmapFileName.c_str())) {
        // The player chose this file, so a silent refusal would look like a dialog that ignores them.
        const std::string text = TextWith(TextId::BackgroundUnusable, game.uiLanguage, {game.bitmapFileName});
        game.host->MessageBox(text, Text(TextId::GameCaption, game.uiLanguage), true);
        return 0;
    }
    // The radio choices are passed on as they stand; choosing a file does not switch from colour
    // to bitmap.
    game.dialogBackground.DrawBackgroundPreview(dialog, IdPreview, previewWidth, previewHeight, game.dialogColour,
                                                game.dialogSolid, game.dialogTiled);
    return 1;
}

void BackgroundDialog::DrawPreview(DialogControls& dialog) {
    game.dialogBackground.DrawBackgroundPreview(dialog, IdPreview, previewWidth, previewHeight, game.dialogColour,
                                                game.dialogSolid, game.dialogTiled);
}

// Needed where code rather than a click sets the choices, at opening and on "Default". Each call
// names the first and last id of a pair, so the ids of a pair must stay adjacent.
void BackgroundDialog::CheckRadioButtons(DialogControls& dialog) {
    dialog.CheckRadioButton(IdSolidColour, IdBitmap, game.dialogSolid ? IdSolidColour : IdBitmap);
    dialog.CheckRadioButton(IdTile, IdResize, game.dialogTiled ? IdTile : IdResize);
}

void BackgroundDialog::InitDialog(DialogControls& dialog) {
    game.dialogColour = static_cast<std::uint16_t>(game.puzzle.backgroundColour);
    game.dialogSolid = game.puzzle.backgroundSolid;
    game.dialogTiled = game.puzzle.backgroundTiled;
    ShowColourSwatch(dialog, IdColourSwatch, game.dialogColour);
    // A bitmap that no longer loads can only be shown as the colour; the buttons say so.
    if (!game.dialogBackground.LoadBackground(game.puzzle.background.path) && game.dialogSolid == 0)
        game.dialogSolid = 1;
    // Comes after the load above, which may have turned the choice to solid.
    CheckRadioButtons(dialog);
    DrawPreview(dialog);
}

void BackgroundDialog::Command(DialogControls& dialog, int id) {
    switch (id) {
    case IdSolidColour:
        game.dialogSolid = 1;
        DrawPreview(dialog);
        break;
    case IdBitmap:
        game.dialogSolid = 0;
        DrawPreview(dialog);
        break;
    case IdChooseColour:
        if (ChooseBackgroundColour(*game.host, game.dialogColour, game.customColours)) {
            ShowColourSwatch(dialog, IdColourSwatch, game.dialogColour);
            DrawPreview(dialog);
        }
        break;
    case IdChooseBitmap: ChooseBackgroundBitmap(game, dialog); break;
    case IdTile:
        game.dialogTiled = 1;
        DrawPreview(dialog);
        break;
    case IdResize:
        game.dialogTiled = 0;
        DrawPreview(dialog);
        break;
    // Resets the working copies only; the puzzle keeps its background until "Set". The default is
    // the solid colour, and the bitmap is loaded for a later switch to the bitmap button.
    case IdDefault: {
        game.dialogSolid = 1;
        game.dialogTiled = 1;
        game.dialogColour = DefaultBackgroundColour;
        const std::string path = game.dataDirectory + defaultBackgroundFile;
        game.dialogBackground.LoadBackground(path.c_str());
        ShowColourSwatch(dialog, IdColourSwatch, game.dialogColour);
        CheckRadioButtons(dialog);
        DrawPreview(dialog);
        break;
    }
    case IdSet:
        game.puzzle.backgroundColour = game.dialogColour;
        game.puzzle.backgroundTiled = game.dialogTiled;
        // The puzzle's background loads the file again by its path. When the dialog holds no
        // loaded bitmap, the puzzle keeps the one it had, while colour, tiling and solid are still
        // applied.
        if (game.dialogBackground.loaded)
            game.puzzle.background.LoadBackground(game.dialogBackground.path);
        game.puzzle.backgroundSolid = game.dialogSolid;
        game.display.MarkAllDamaged();  // the ground under every piece is another
        dialog.EndDialog(1);
        break;
    case IdCancel: dialog.EndDialog(0); break;
    default: break;
    }
}

// The dialog object lasts for this one opening; the choices live in Game.
int OpenBackgroundDialog(Game& game) {
    BackgroundDialog dialog(game);
    return game.host->RunModalDialog(static_cast<int>(game.dialogIds[0]), dialog);
}

}  // namespace tolvi
