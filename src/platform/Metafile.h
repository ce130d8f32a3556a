// Playing Windows and enhanced metafiles into RGB565 pixels on white (libwmf, libemf2svg and QtSvg).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvi {

enum class MetafileType {
    Windows,  // from the 18-byte Windows metafile header on (no placeable header)
    Enhanced,  // a whole enhanced metafile
};

// Plays the metafile stretched over the whole width x height RGB565 image at bits (rows pitch bytes
// apart), first filled white. Needs no application object. False when a library refuses the data or
// the image size is not positive; the image may then hold anything.
bool PlayMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width,
                  int height, int pitch);

}  // namespace tolvi
