// Readers of the two sound layouts the game meets: a RIFF wave (the join sound) and an archive's sound entry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Audio.h"

namespace tolvi {

struct WaveSound {
    WaveFormat format;  // the first 16 bytes of the "fmt " chunk
    std::span<const std::uint8_t> samples;  // inside the bytes that were read
};

// The format and samples of a RIFF wave. The chunks are walked by name, so chunks before the format or
// between it and the samples are passed over; a sample chunk that claims more than the bytes hold is
// cut to what is there. None when the bytes are not a RIFF wave with a format of at least 16 bytes
// followed by a sample chunk.
std::optional<WaveSound> ReadWave(std::span<const std::uint8_t> bytes);

// The head of an archive's sound entry: an 18-byte wave format block (its extra size is not used), then
// where the samples are stored.
struct ArchiveSoundEntry {
    WaveFormat format;
    std::uint32_t offset = 0;  // of the samples' stored block, from the archive's data area
    std::uint32_t unpackedSize = 0;
    std::uint32_t storedSize = 0;
};

constexpr std::size_t ArchiveSoundEntrySize = 30;

// None when the entry is shorter than its head.
std::optional<ArchiveSoundEntry> ReadArchiveSoundEntry(std::span<const std::uint8_t> entry);

}  // namespace tolvi
