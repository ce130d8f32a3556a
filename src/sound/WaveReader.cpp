// The RIFF wave and archive sound entry readers, byte by byte with bounds.
#include "sound/WaveReader.h"

#include <algorithm>
#include <cstring>

#include "core/LittleEndian.h"

namespace tolvi {

namespace {

// Both readers parse bytes already in memory, check lengths before they read fields, and give
// nullopt for input they cannot use. ReadWave walks the chunks up to the samples,
// ReadArchiveSoundEntry takes fields at fixed places, and both share FormatAt.
constexpr std::size_t RiffHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FormatBytes = 16;

bool TagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

WaveFormat FormatAt(const std::uint8_t* p) {
    WaveFormat f;
    f.formatTag = ReadLe16(p);
    f.channels = ReadLe16(p + 2);
    f.samplesPerSec = ReadLe32(p + 4);
    f.avgBytesPerSec = ReadLe32(p + 8);
    f.blockAlign = ReadLe16(p + 12);
    f.bitsPerSample = ReadLe16(p + 14);
    return f;
}

}  // namespace

std::optional<WaveSound> ReadWave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < RiffHeaderSize || !TagIs(bytes.data(), "RIFF") || !TagIs(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<WaveFormat> format;
    std::size_t at = RiffHeaderSize;
    // The position never passes the end, because a chunk longer than the rest ends the loop, so
    // this subtraction cannot wrap.
    while (bytes.size() - at >= ChunkHeaderSize) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t left = bytes.size() - at - ChunkHeaderSize;
        const std::uint32_t size = ReadLe32(chunk + 4);
        if (TagIs(chunk, "data")) {
            // The format has to come before the samples; a file with the reverse order is refused.
            if (!format)
                return std::nullopt;
            // A size beyond the end is cut to what is there: 1000 declared with 600 left gives 600
            // bytes.
            return WaveSound{*format, bytes.subspan(at + ChunkHeaderSize, std::min<std::size_t>(size, left))};
        }
        if (TagIs(chunk, "fmt ")) {
            // A longer format chunk is accepted: of 18 bytes the first 16 are read and the rest
            // stepped over.
            if (size < FormatBytes || left < FormatBytes)
                return std::nullopt;
            format = FormatAt(chunk + ChunkHeaderSize);
        }
        // Chunks are padded to an even size.
        const std::size_t padded = std::size_t(size) + (size & 1);
        if (padded > left)
            break;
        // A chunk of 5 bytes is padded to 6, so the position moves by 14.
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
    // The format fills bytes 0 to 15; bytes 16 and 17 are not read.
    sound.offset = ReadLe32(p + 18);
    sound.unpackedSize = ReadLe32(p + 22);
    sound.storedSize = ReadLe32(p + 26);
    return sound;
}

}  // namespace tolvi
