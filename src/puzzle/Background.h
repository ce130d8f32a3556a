// A background picture: a BMP file read into RGB565 pixels, and its preview for the background dialog.
#pragma once

#include <cstdint>

#include "core/Image.h"
#include "core/PathLimit.h"

namespace tolvi {

class DialogControls;

class Background {
public:
    // The largest bitmap accepted, on each side; anything larger is refused before memory is taken.
    static constexpr std::int32_t MaxSide = 16384;

    Background() = default;
    ~Background() { Unload(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Frees the pixels; loaded becomes false.
    void Unload();
    // Reads an uncompressed 1-, 4-, 8- or 24-bit BMP with a 40-byte information header into image.
    // Keeps path (cleared when it does not fit) even when loading fails. True on success; false leaves the
    // background empty: unreadable, truncated, compressed, another header or depth, a palette larger
    // than the depth can index, or a side that is not positive or larger than MaxSide.
    bool LoadBackground(const char* path);
    // Paints what the play field would show with this background and the three settings into a
    // w x h picture and puts it into the dialog's picture control. False when memory runs out.
    bool DrawBackgroundPreview(DialogControls& dialog, int control, int w, int h, std::uint16_t colour, bool solid,
                               bool tiled);

    char path[maxPathBytes] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive
    Image image;  // plain memory, rows top to bottom, pitch PlainPitch16(width)
    bool loaded = false;
};

}  // namespace tolvi
