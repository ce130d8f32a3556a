// Constants and little-endian helpers shared by the "0cra" archive reader and its blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/LittleEndian.h"

namespace tolvi {

constexpr std::size_t ArchiveHeaderSize = 40;
constexpr std::size_t DirectoryEntrySize = 40;
constexpr std::size_t EntryNameSize = 16;
// Method byte and the 4-byte unpacked size in front of a compressed block's stream.
constexpr std::size_t BlockPrefixSize = 5;
// No entry of a picture archive comes near this; a larger block is treated as unreadable rather
// than letting a corrupt size allocate gigabytes.
constexpr std::uint32_t MaxBlockSize = 64u << 20;

constexpr std::uint8_t MethodHuffman = 1;
constexpr std::uint8_t MethodLzss = 2;
constexpr std::uint8_t MethodHuffmanAlt = 3;

// A type tag as the 32-bit value of its four bytes as stored ("gla0" -> 'g' in the low byte).
constexpr std::uint32_t EntryTag(const char (&text)[5]) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[0])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[3])) << 24;
}

// Whether the zero-terminated name in a 16-byte field equals `name` (which ends at its first zero
// byte, if any), ignoring ASCII case. A name of 16 characters or more, or a field without its
// terminator, matches nothing.
inline bool EntryNameMatches(const char (&field)[EntryNameSize], std::string_view name) {
    name = name.substr(0, name.find('\0'));
    if (name.size() >= EntryNameSize)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(field[i]);
        unsigned char b = static_cast<unsigned char>(name[i]);
        if (a >= 'A' && a <= 'Z')
            a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return field[name.size()] == '\0';
}

}  // namespace tolvi
