// Whole-file reads with a size bound.
#include "core/FileBytes.h"

#include <cstdio>
#include <new>

#include "platform/files/RegularFile.h"

namespace tolvi {

// Measures the file by seeking to its end, compares that with maxBytes, and only then allocates
// and reads. An empty file gives an empty vector, not nullopt, since reading 0 bytes matches the
// size of 0.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const char* path, std::uint64_t maxBytes) {
    std::FILE* file = OpenRegularStream(path);
    if (!file)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    // Stays -1 when the seek fails, and ftell also returns -1 on failure, so end >= 0 below covers
    // both.
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        end = std::ftell(file);
    if (end >= 0 && static_cast<std::uint64_t>(end) <= maxBytes && std::fseek(file, 0, SEEK_SET) == 0) {
        std::vector<std::uint8_t> buffer;
        try {
            buffer.resize(static_cast<std::size_t>(end));
        } catch (const std::bad_alloc&) {
            std::fclose(file);
            return std::nullopt;
        }
        if (std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size())
            bytes = std::move(buffer);
    }
    std::fclose(file);
    return bytes;
}

}  // namespace tolvi
