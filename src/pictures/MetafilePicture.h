// A Windows or enhanced metafile as a puzzle picture: rendered once on white, then drawn by scaling.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Image.h"

namespace tolvi {

class Host;
class StripeWorkers;

class MetafilePicture {
public:
    // The largest rendering on each side: a larger box renders scaled down to fit, keeping its aspect
    // (only the aspect and the pixels matter once it is scaled into the picture). A box larger than
    // MaxBox on a side is refused as nonsense.
    static constexpr std::int32_t MaxSide = 4096;
    static constexpr std::int64_t MaxBox = 65536;

    MetafilePicture() = default;
    ~MetafilePicture() { Unload(); }
    MetafilePicture(const MetafilePicture&) = delete;
    MetafilePicture& operator=(const MetafilePicture&) = delete;

    // Renders an enhanced metafile at the size of its header's bounding rectangle; the given size is not
    // used. False for an unreadable or short file, a box that is empty or larger than MaxBox, or data
    // the renderer refuses; width and height keep the size the box gave.
    bool LoadEnhanced(Host& host, const char* path, std::int32_t givenWidth, std::int32_t givenHeight);
    // Renders a Windows metafile: with a placeable header at its box's size at 96 pixels per inch, without
    // one at the given size. False for an unreadable or short file, a size out of 1..MaxBox, or data the
    // renderer refuses.
    bool LoadWindows(Host& host, const char* path, std::int32_t givenWidth, std::int32_t givenHeight);
    // Scales the rendering over the whole destination (given workers, a large one shared among cores);
    // nothing before a successful load.
    void Draw(Image* destination, StripeWorkers* workers = nullptr);
    // Frees the rendering.
    void Unload();

    std::unique_ptr<Image> image;  // the rendering, laid out as the display's images are
    std::int32_t width = 0;
    std::int32_t height = 0;
};

}  // namespace tolvi
