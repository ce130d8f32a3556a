// The packer's manifest: the archive's name and its entries, one line each (see tools/README.md).
#pragma once

#include <string>
#include <vector>

#include "archive/BlockEncoder.h"

struct ManifestEntry {
    std::string name;
    std::string type;  // four characters
    std::string path;  // as written; relative paths are from the manifest's folder
    PackMethod method = PackMethod::Smallest;
    int line = 0;
};

struct Manifest {
    std::string archiveName;
    std::vector<ManifestEntry> entries;
};

// Parses the manifest text; false with "line N: reason" in `error`.
bool ParseManifest(const std::string& text, Manifest& manifest, std::string& error);
