// Packing a manifest and the files it names into an archive file.
#pragma once

#include <string>

namespace tolvi {

// Reads the manifest, builds every entry it lists from its files and writes the archive; false
// with "MANIFEST: line N: reason" (or another one-line reason) in `error`.
bool PackManifest(const std::string& manifestPath, const std::string& outPath, std::string& error);

}  // namespace tolvi
