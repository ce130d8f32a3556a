// Reading a whole file into memory, bounded, for the decoders that work on bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvi {

// The file's bytes; none when it cannot be opened or read, or holds more than maxBytes (so a huge file
// is refused before anything is allocated for it).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const char* path, std::uint64_t maxBytes);

}  // namespace tolvi
