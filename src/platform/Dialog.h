// A modal dialog split in two: the widgets the host shows, and the game's logic that drives them.
#pragma once

#include <cstdint>

namespace tolvi {

// 8-bit red, green and blue, as the desktop's colour chooser gives them.
struct ColourRgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// What a dialog's logic may ask of its widgets, by control id.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    // Checks `checked` among the radio buttons first..last and clears the others.
    virtual void CheckRadioButton(int first, int last, int checked) = 0;
    // Puts a width x height RGB565 picture (rows top to bottom, pitch bytes apart) into a picture
    // control, replacing its previous one; the host copies the pixels before returning.
    virtual void SetControlBitmap(int control, const std::uint8_t* bits, int width, int height, int pitch) = 0;
    // Closes the dialog; the host's RunModalDialog returns result.
    virtual void EndDialog(int result) = 0;
};

// The game's side of a modal dialog: told when the dialog opens and when a control is used.
class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    virtual void InitDialog(DialogControls& controls) = 0;
    // A button or radio button was clicked; id 2 is Escape or the close box.
    virtual void Command(DialogControls& controls, int id) = 0;
};

}  // namespace tolvi
