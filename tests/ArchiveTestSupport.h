// Shared helpers of the archive tests: sample data of several kinds, temporary folders, and a
// builder of archives with hand-chosen (possibly corrupt) header and directory fields.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/ArchiveFormat.h"
#include "temp_folder.h"

namespace tolvi {

namespace archive_test {

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// An 8-bit palette picture: smooth bands, a few flat shapes and some dither noise, the kind of
// rows the scene pictures hold.
inline std::vector<std::uint8_t> PictureBytes(int width, int height, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            int v = (y * 96) / height + ((x / 7 + y / 5) % 3);
            const int dx = x - width / 2;
            const int dy = y - height / 3;
            if (dx * dx + dy * dy < width * width / 16)
                v = 140 + (seed >> 30);
            if ((x / 40 + y / 30) % 5 == 0)
                v = 200;
            if ((seed >> 27) == 0)
                v += static_cast<int>(seed >> 20 & 15);
            bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(v);
        }
    }
    return bytes;
}

inline std::vector<std::uint8_t> TextBytes(std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += "move " + std::to_string(i * 7 % 113) + " frame " + std::to_string(i % 17) + " sound pond\n";
    }
    return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

inline void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    if (bytes.size() < at + 4)
        bytes.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// An archive laid out by hand: a plain directory right after the header, then the entries' stored
// bytes in order. Fields can be overwritten afterwards to make it corrupt.
struct RawEntry {
    std::string name;  // copied into the 16-byte field as is, up to 16 bytes
    std::uint32_t type = 0;
    std::uint32_t unpackedSize = 0;
    std::vector<std::uint8_t> stored;
};

inline std::vector<std::uint8_t> RawArchive(const std::vector<RawEntry>& entries) {
    std::vector<std::uint8_t> bytes(ArchiveHeaderSize + entries.size() * DirectoryEntrySize, 0);
    bytes[0] = '0', bytes[1] = 'c', bytes[2] = 'r', bytes[3] = 'a';
    const std::uint32_t directorySize = static_cast<std::uint32_t>(entries.size() * DirectoryEntrySize);
    PutLe32(bytes, 24, static_cast<std::uint32_t>(ArchiveHeaderSize));
    PutLe32(bytes, 28, static_cast<std::uint32_t>(entries.size()));
    PutLe32(bytes, 32, directorySize);
    PutLe32(bytes, 36, static_cast<std::uint32_t>(ArchiveHeaderSize) + directorySize);
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = ArchiveHeaderSize + i * DirectoryEntrySize;
        PutLe32(bytes, at + 8, offset);
        PutLe32(bytes, at + 12, entries[i].type);
        PutLe32(bytes, at + 16, entries[i].unpackedSize);
        for (std::size_t k = 0; k < entries[i].name.size() && k < EntryNameSize; ++k)
            bytes[at + 20 + k] = static_cast<std::uint8_t>(entries[i].name[k]);
        PutLe32(bytes, at + 36, static_cast<std::uint32_t>(entries[i].stored.size()));
        offset += static_cast<std::uint32_t>(entries[i].stored.size());
    }
    for (const RawEntry& entry : entries)
        bytes.insert(bytes.end(), entry.stored.begin(), entry.stored.end());
    return bytes;
}

// Byte offset of directory entry i's fields in a RawArchive.
constexpr std::size_t EntryField(std::size_t i, std::size_t field) {
    return ArchiveHeaderSize + i * DirectoryEntrySize + field;
}

}  // namespace archive_test

}  // namespace tolvi
