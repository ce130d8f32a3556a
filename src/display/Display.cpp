// The display over the host: plain-memory back buffer and images, presented as RGB565 frames.
#include "display/Display.h"

#include <limits>

#include "platform/Host.h"

namespace tolvi {

// Rows of a display image are a whole number of 4-pixel groups: 8 bytes per group at 16 bits, 4 at 8.
static std::int64_t GroupedPitch(int width, int bytesPerGroup) {
    return (static_cast<std::int64_t>(width) + 3) / 4 * bytesPerGroup;
}

static bool AllocateDisplayImage(Image& image, int width, int height, int bitsPerPixel) {
    const std::int64_t pitch = GroupedPitch(width, bitsPerPixel / 2);
    if (width <= 0 || height <= 0 || pitch > std::numeric_limits<std::int32_t>::max()) {
        FreeImage(image);
        return false;
    }
    return AllocateImage(image, width, height, static_cast<std::int32_t>(pitch), bitsPerPixel);
}

Display::Display() : logPalette(MakeFixedPalette()), paletteColours(PaletteColours(logPalette)) {}

bool Display::Init(Host& host, int newWidth, int newHeight) {
    initialized = false;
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

Image* Display::CreateImage(int imageWidth, int imageHeight) {
    auto image = std::make_unique<Image>();
    if (!AllocateDisplayImage(*image, imageWidth, imageHeight, 16))
        return nullptr;
    Image* made = image.get();
    images.push_front(std::move(image));
    return made;
}

void Display::ReleaseImage(Image* image) {
    if (image)
        images.remove_if([image](const std::unique_ptr<Image>& listed) { return listed.get() == image; });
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

void Display::ReleaseScreen() {
    FreeImage(paletteImage);
    FreeImage(paletteFrame);
    present = nullptr;
}

bool Display::CreateBackBuffer() {
    damage.SetField(width, height);
    return AllocateDisplayImage(backBuffer, width, height, 16);
}

bool Display::CreatePaletteImage() {
    if (AllocateDisplayImage(paletteImage, width, height, 8) && AllocateDisplayImage(paletteFrame, width, height, 16))
        return true;
    FreeImage(paletteImage);
    FreeImage(paletteFrame);
    return false;
}

bool Display::PresentDirect(Host& host) {
    if (!backBuffer.bits)
        return false;
    host.PresentFrame(backBuffer.bits, backBuffer.width, backBuffer.height, backBuffer.pitch, damage.Rects());
    return true;
}

// The frame as a 256-colour screen shows it: each pixel reduced to its palette entry's colour. Such
// screens are rare enough that the whole frame is reduced.
bool Display::PresentThroughPalette(Host& host) {
    if (!backBuffer.bits || !paletteImage.bits)
        return false;
    ConvertToPaletteIndices(backBuffer, paletteImage);
    ExpandPaletteIndices(paletteImage, paletteColours, paletteFrame);
    host.PresentFrame(paletteFrame.bits, paletteFrame.width, paletteFrame.height, paletteFrame.pitch, damage.Rects());
    return true;
}

}  // namespace tolvi
