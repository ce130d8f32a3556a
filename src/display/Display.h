// The display: the 16-bit back buffer every frame of the play field is composed in, the damage that says
// which of its pixels the next frame changes, their presentation in the play field (through the fixed
// palette on an 8-bit screen).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/Image.h"
#include "display/Damage.h"
#include "display/Palette.h"

namespace tolvi {

class Host;

class Display {
public:
    // Builds the palette only: the object is made before the host exists.
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    // Tells the host it presented to that its frames are gone; that host must outlive the display.
    ~Display();

    // Sets the display up for a play field of width x height on the host's screen: false when the
    // screen cannot show the play field or the back buffer cannot be made.
    bool Init(Host& host, int width, int height);
    // Rebuilds the screen state and the back buffer (zeroed) for a new play-field size; nothing before
    // a successful Init or when the size is unchanged. Init and Resize damage the whole field.
    void Resize(Host& host, int width, int height);
    // Shows the damaged rectangles of the back buffer in the host's play field, the rest as the screen
    // has it, and clears the damage: whether it was initialized and something was damaged and shown.
    bool Present(Host& host);
    // The next frame must compose and show r (cut to the field).
    void MarkDamaged(const Rect& r) { damage.Add(r); }
    // The next frame must compose and show everything: for any change of what the field shows that no
    // frame tracks by itself (a new puzzle, another background, size or language, pieces shown or hidden).
    void MarkAllDamaged() { damage.AddAll(); }
    const Damage& Damaged() const { return damage; }
    // The back buffer, owned by the display; never null, its bits are null before Init.
    Image* BackBuffer() { return &backBuffer; }

    const FixedPaletteTable& Palette() const { return logPalette; }
    // Whether Init succeeded.
    bool Initialized() const { return initialized; }

private:
    int SetupScreen(Host& host);
    void ReleaseScreen();
    bool CreateBackBuffer();
    bool CreatePaletteImage();
    bool PresentDirect(Host& host);
    bool PresentThroughPalette(Host& host);
    void HandOver(Host& host, const Image& frame);
    // Before the presented pixels are freed or reallocated: the host reads frames after it was handed
    // them, until told they are gone.
    void ReleasePresented();

    Damage damage;
    Image backBuffer;
    Image paletteImage;  // 8-bit indices, only on an 8-bit screen (no bits otherwise)
    Image paletteFrame;  // the indices turned back into RGB565, the frame an 8-bit screen shows
    FixedPaletteTable logPalette;
    std::array<std::uint16_t, 256> paletteColours;
    bool (Display::*present)(Host&) = nullptr;
    Host* presentedTo = nullptr;  // the host holding the last frame presented; null when none is held
    int width = 0;
    int height = 0;
    bool initialized = false;
};

}  // namespace tolvi
