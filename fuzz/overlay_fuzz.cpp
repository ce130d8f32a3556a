// Fuzz target: any bytes read as the overlay's TGA; an overlay read points inside the input, and drawing
// it onto frames smaller and larger than itself writes only inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/Image.h"
#include "pictures/PictureOverlay.h"

using namespace tolvi;

namespace {

void DrawOnto(const PictureOverlay& overlay, std::int32_t width, std::int32_t height) {
    Image frame;
    if (!AllocateImage(frame, width, height, PlainPitch16(width), 16))
        std::abort();
    DrawOverlay(overlay, frame);
    FreeImage(frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PictureOverlay overlay;
    if (!ReadOverlay(overlay, std::span(data, size))) {
        if (overlay.pixels != nullptr)
            std::abort();
        return 0;
    }
    const std::size_t count = static_cast<std::size_t>(overlay.width) * static_cast<std::size_t>(overlay.height);
    if (overlay.width <= 0 || overlay.height <= 0 || overlay.pixels < data || overlay.pixels + count > data + size)
        std::abort();
    // Frames cut the overlay at their right and bottom edges, or leave room beside it.
    DrawOnto(overlay, 1, 1);
    DrawOnto(overlay, 7, 300);
    if (count <= (std::size_t{1} << 20))
        DrawOnto(overlay, overlay.width + 3, overlay.height + 2);
    return 0;
}
