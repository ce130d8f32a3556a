// The display over the host: plain-memory back buffer and images, presented as RGB565 frames.
#include "display/Display.h"

#include "platform/Host.h"

namespace tolvi {

Display::Display() : logPalette(MakeFixedPalette()), paletteColours(PaletteColours(logPalette)) {}

Display::~Display() { ReleasePresented(); }

bool Display::Init(Host& host, int newWidth, int newHeight) {
    initialized = false;
    ReleasePresented();
    FreeImage(backBuffer);
    ReleaseScreen();
    width = newWidth;
    height = newHeight;
    if (!SetupScreen(host))
        return false;
    if (!CreateBackBuffer()) {
        ReleaseScreen();
        return false;
    }
    initialized = true;
    return true;
}

void Display::Resize(Host& host, int newWidth, int newHeight) {
    if (!initialized || (newWidth == width && newHeight == height))
        return;
    width = newWidth;
    height = newHeight;
    ReleasePresented();
    FreeImage(backBuffer);
    ReleaseScreen();
    // A failed step leaves no presenter or no back buffer, and Present then shows nothing.
    if (SetupScreen(host))
        CreateBackBuffer();
}

bool Display::Present(Host& host) {
    if (!initialized || !present || damage.Empty())
        return false;
    const bool shown = (this->*present)(host);
    damage.Clear();
    return shown;
}

// Reads the screen depth and chooses how frames reach it; the depth, or 0 when nothing can be shown.
int Display::SetupScreen(Host& host) {
    const int depth = host.ScreenDepth();
    if (depth <= 0)
        return 0;
    if (depth == 8) {
        if (!CreatePaletteImage()) {
            ReleaseScreen();
            return 0;
        }
        present = &Display::PresentThroughPalette;
    } else {
        present = &Display::PresentDirect;
    }
    return depth;
}

void Display::ReleasePresented() {
    if (presentedTo)
        presentedTo->ReleaseFrame();
    presentedTo = nullptr;
}

void Display::ReleaseScreen() {
    FreeImage(paletteImage);
    FreeImage(paletteFrame);
    present = nullptr;
}

bool Display::CreateBackBuffer() {
    damage.SetField(width, height);
    return AllocateGroupedImage(backBuffer, width, height, 16);
}

bool Display::CreatePaletteImage() {
    if (AllocateGroupedImage(paletteImage, width, height, 8) && AllocateGroupedImage(paletteFrame, width, height, 16))
        return true;
    FreeImage(paletteImage);
    FreeImage(paletteFrame);
    return false;
}

void Display::HandOver(Host& host, const Image& frame) {
    // Another host that still holds a frame of this display lets go of it first.
    if (presentedTo != &host)
        ReleasePresented();
    presentedTo = &host;
    host.PresentFrame(frame.bits, frame.width, frame.height, frame.pitch, damage.Rects());
}

bool Display::PresentDirect(Host& host) {
    if (!backBuffer.bits)
        return false;
    HandOver(host, backBuffer);
    return true;
}

// The frame as a 256-colour screen shows it: each pixel reduced to its palette entry's colour. Such
// screens are rare enough that the whole frame is reduced.
bool Display::PresentThroughPalette(Host& host) {
    if (!backBuffer.bits || !paletteImage.bits)
        return false;
    ConvertToPaletteIndices(backBuffer, paletteImage);
    ExpandPaletteIndices(paletteImage, paletteColours, paletteFrame);
    HandOver(host, paletteFrame);
    return true;
}

}  // namespace tolvi
