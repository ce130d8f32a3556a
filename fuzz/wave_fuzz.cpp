// Fuzz target: any bytes read as a RIFF wave and as an archive sound entry head; what is read is played
// through the mixer. The samples must lie inside the input and nothing may read past it.
// Build and run: see fuzz/README.md.
// Seeds: the game's click, and the wave files of the extra test corpus when it is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/audio/Mixer.h"
#include "sound/WaveReader.h"

using namespace tolvi;

namespace {

void Play(const WaveFormat& format, std::span<const std::uint8_t> samples) {
    Mixer mixer(44100);
    std::unique_ptr<SoundBuffer> buffer = mixer.CreateSoundBuffer({static_cast<std::uint32_t>(samples.size()), format});
    if (!buffer)
        return;
    LockedRegion region;
    if (!buffer->Lock(0, static_cast<std::uint32_t>(samples.size()), region) || region.firstBytes != samples.size())
        std::abort();
    std::memcpy(region.first, samples.data(), samples.size());
    if (!buffer->Unlock(region))
        std::abort();
    buffer->Play(true);
    std::int16_t out[2 * 256];
    mixer.Mix(out, 256);
    if (buffer->CurrentPosition() >= samples.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const std::optional<WaveSound> wave = ReadWave(bytes)) {
        if (wave->samples.data() < data || wave->samples.data() + wave->samples.size() > data + size)
            std::abort();
        Play(wave->format, wave->samples);
    }
    const std::optional<ArchiveSoundEntry> entry = ReadArchiveSoundEntry(bytes);
    if (entry.has_value() != (size >= ArchiveSoundEntrySize))
        std::abort();
    if (entry)
        Play(entry->format, bytes.subspan(ArchiveSoundEntrySize));
    return 0;
}
