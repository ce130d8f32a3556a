// The "Set Background" dialog's logic: colour, bitmap and tiling chosen with previews, applied on "Set".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Dialog.h"

namespace tolvi {

class Host;

struct Game;

// Control ids of the dialog's template.
constexpr int IdSolidColour = 1047;  // radio: use the colour
constexpr int IdBitmap = 1048;  // radio: use the bitmap
constexpr int IdChooseColour = 1049;
constexpr int IdChooseBitmap = 1050;
constexpr int IdColourSwatch = 1059;  // 16 x 16 picture of the colour
constexpr int IdTile = 1057;  // radio: tile the bitmap
constexpr int IdResize = 1058;  // radio: stretch it
constexpr int IdPreview = 1051;  // 270 x 200 picture of the field
constexpr int IdDefault = 1054;
constexpr int IdSet = 1;
constexpr int IdCancel = 2;

constexpr int previewWidth = 270;
constexpr int previewHeight = 200;
constexpr int SwatchSide = 16;
constexpr std::uint16_t DefaultBackgroundColour = 0xA514;  // red, green and blue 160
constexpr const char* defaultBackgroundFile = "fon0.bmp";

// The dialog's state, kept for the whole run; each opening starts again from the puzzle's settings.

// The 5-6-5 fields of a pixel as 8-bit components, and back.
ColourRgb RgbFromPixel(std::uint16_t pixel);
std::uint16_t PixelFromRgb(const ColourRgb& colour);

// Puts a 16 x 16 picture of the colour into the control.
void ShowColourSwatch(DialogControls& dialog, int control, std::uint16_t colour);
// The desktop's colour chooser started on colour, with the game's custom colours; 1 with colour changed
// when confirmed, else 0.
int ChooseBackgroundColour(Host& host, std::uint16_t& colour, std::array<std::uint32_t, 16>& customColours);
// The bitmap chooser; a chosen file is loaded into the game's dialogBackground and, when it loads,
// previewed. 1 when a file was loaded, else 0.
int ChooseBackgroundBitmap(Game& game, DialogControls& dialog);

// Edits the background of the game's puzzle.
class BackgroundDialog : public DialogProcedure {
public:
    explicit BackgroundDialog(Game& edited) : game(edited) {}

    void InitDialog(DialogControls& dialog) override;
    void Command(DialogControls& dialog, int id) override;

private:
    void DrawPreview(DialogControls& dialog);
    void CheckRadioButtons(DialogControls& dialog);

    Game& game;
};

// Toolbar command 29: the dialog over the play field in the interface's language. Returns its result:
// 1 when "Set" applied the settings, 0 when it was cancelled.
int OpenBackgroundDialog(Game& game);

}  // namespace tolvi
