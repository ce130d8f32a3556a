// The RIFF wave and archive sound entry readers, byte by byte with bounds.
#include "sound/WaveReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t RiffHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FormatBytes = 16;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool TagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

WaveFormat FormatAt(const std::uint8_t* p) {
    WaveFormat f;
    f.formatTag = U16(p);
    f.channels = U16(p + 2);
    f.samplesPerSec = U32(p + 4);
    f.avgBytesPerSec = U32(p + 8);
    f.blockAlign = U16(p + 12);
    f.bitsPerSample = U16(p + 14);
    return f;
}

}  // namespace

std::optional<WaveSound> ReadWave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < RiffHeaderSize || !TagIs(bytes.data(), "RIFF") || !TagIs(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<WaveFormat> format;
    std::size_t at = RiffHeaderSize;
    while (bytes.size() - at >= ChunkHeaderSize) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t left = bytes.size() - at - ChunkHeaderSize;
        const std::uint32_t size = U32(chunk + 4);
        if (TagIs(chunk, "data")) {
            if (!format)
                return std::nullopt;
            return WaveSound{*format, bytes.subspan(at + ChunkHeaderSize, std::min<std::size_t>(size, left))};
        }
        if (TagIs(chunk, "fmt ")) {
            if (size < FormatBytes || left < FormatBytes)
                return std::nullopt;
            format = FormatAt(chunk + ChunkHeaderSize);
        }
        // Chunks are padded to an even size.
        const std::size_t padded = std::size_t(size) + (size & 1);
        if (padded > left)
            break;
        at += ChunkHeaderSize + padded;
    }
    return std::nullopt;
}

std::optional<ArchiveSoundEntry> ReadArchiveSoundEntry(std::span<const std::uint8_t> entry) {
    if (entry.size() < ArchiveSoundEntrySize)
        return std::nullopt;
    const std::uint8_t* p = entry.data();
    ArchiveSoundEntry sound;
    sound.format = FormatAt(p);
    sound.offset = U32(p + 18);
    sound.unpackedSize = U32(p + 22);
    sound.storedSize = U32(p + 26);
    return sound;
}
