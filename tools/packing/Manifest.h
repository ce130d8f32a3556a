// The packer's manifest: the archive's name and its entries, one line each (see tools/README.md).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "packing/BlockEncoder.h"

namespace tolvi {

enum class EntryKind { Raw, Picture, Animation, Cutout, Sound, Script };

// One frame file of an animation and its offset from the reference point.
struct ManifestFrame {
    std::string path;
    std::int32_t dx = 0, dy = 0;
};

struct ManifestEntry {
    std::string name;
    std::string type;  // four characters (raw and picture entries)
    std::string path;  // as written; relative paths are from the manifest's folder
    PackMethod method = PackMethod::Smallest;
    int line = 0;
    EntryKind kind = EntryKind::Raw;
    std::int32_t x = 0, y = 0, dx = 0, dy = 0;  // at=X,Y and offset=DX,DY
    std::vector<ManifestFrame> frames;  // animation frames
    std::vector<std::pair<std::int32_t, std::string>> cues;  // animation sound cues: frame, sound
    std::string picture;  // the picture element a cut-out shows
};

struct Manifest {
    std::string archiveName;
    std::vector<ManifestEntry> entries;
};

// Parses the manifest text; false with "line N: reason" in `error`.
bool ParseManifest(const std::string& text, Manifest& manifest, std::string& error);

}  // namespace tolvi
