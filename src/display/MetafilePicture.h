// A Windows or enhanced metafile as a puzzle picture: rendered once on white, then drawn by scaling.
#pragma once

#include <cstdint>

#include "display/Image.h"

class MetafilePicture {
public:
    // The largest rendering accepted on each side; a metafile claiming more is refused.
    static constexpr std::int32_t MaxSide = 4096;

    MetafilePicture() = default;
    ~MetafilePicture() { Unload(); }
    MetafilePicture(const MetafilePicture&) = delete;
    MetafilePicture& operator=(const MetafilePicture&) = delete;

    // Renders an enhanced metafile at the size of its header's bounding rectangle; the given size is not
    // used. False for an unreadable or short file, a box that is empty or larger than MaxSide, or data
    // the renderer refuses; width and height keep what the header said.
    bool LoadEnhanced(const char* path, std::int32_t givenWidth, std::int32_t givenHeight);
    // Renders a Windows metafile: with a placeable header at its box's size at 96 pixels per inch, without
    // one at the given size. False for an unreadable or short file, a size out of 1..MaxSide, or data the
    // renderer refuses.
    bool LoadWindows(const char* path, std::int32_t givenWidth, std::int32_t givenHeight);
    // Scales the rendering over the whole destination; nothing before a successful load.
    void Draw(Image* destination);
    // Gives the rendering back to the display.
    void Unload();

    Image* image = nullptr;  // made by the display's CreateImage; owned
    std::int32_t width = 0;
    std::int32_t height = 0;
};
