// Builds the entries of scene archives: pictures, animations, cut-outs, sounds and scripts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "packing/ArchiveWriter.h"
#include "packing/Quantize.h"

namespace tolvi {

// Where a picture lands: reference point (x, y) and the offset (dx, dy) to its top-left corner.
struct Placement {
    std::int32_t x = 0, y = 0, dx = 0, dy = 0;
};

struct AnimationFrame {
    RgbaImage image;
    Placement place;
};

struct SoundCue {
    std::int32_t frame = 0;
    std::string sound;  // an entry name of the same archive, at most 15 characters
};

// The picture bytes: tag, 24, frame header, palette, index pixels.
std::vector<std::uint8_t> PictureBytes(const char (&tag)[5], const Placement& place, const IndexedImage& picture);

// A still picture entry of type "gla0" (transparent), "fon0" or "fons" (opaque).
PackEntry PictureEntry(const std::string& name, const char (&type)[5], const RgbaImage& image, const Placement& place,
                       PackMethod method);
// An animation entry; "aniW" with its cues when there are any, else "ani0". Frames are transparent
// pictures, each a block of its own in the data area.
PackEntry AnimationEntry(const std::string& name, const std::vector<AnimationFrame>& frames,
                         const std::vector<SoundCue>& cues, PackMethod method);
// A cut-out entry of type "bitm": the mask shows the pixels of `mask` whose alpha is 128 or more.
PackEntry CutoutEntry(const std::string& name, const std::string& pictureName, const RgbaImage& mask,
                      const Placement& place, PackMethod method);
// A sound entry from the bytes of a RIFF WAVE file (PCM); false with the reason in `error`.
bool SoundEntry(const std::string& name, std::span<const std::uint8_t> wave, PackMethod method, PackEntry& entry,
                std::string& error);
// A scene script entry: each line of the text becomes a zero-terminated string (line ends and
// carriage returns dropped).
PackEntry ScriptEntry(const std::string& name, const std::string& text, PackMethod method);

}  // namespace tolvi
