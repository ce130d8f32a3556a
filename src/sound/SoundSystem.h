// The sound system: the output device, the join sound, the archive sounds of scenes by name, and the
// stream buffers of videos.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "archive/Archive.h"
#include "platform/Audio.h"
#include "platform/Messages.h"

namespace tolvi {

class Host;

// What StartSound gives when no output device could be opened.
constexpr int NoSoundDevice = 1;

// The attenuation given to a buffer for a volume of 0..100: 0 (full) for 100, -3000 (-30 dB) for 0.
constexpr std::int32_t BufferVolume(int volume) { return volume * 30 - 3000; }

// One sound entry of an archive, loaded whole into its buffer. It holds a reference to its entry's
// data in the archive for as long as it exists.
struct ArchiveSound {
    char name[16] = {};  // the entry name, zero-terminated
    std::int32_t volume = 0;  // as given when loaded, 0..100
    Archive* archive = nullptr;  // with the name, what identifies the sound
    std::unique_ptr<SoundBuffer> buffer;
    ArchiveSound* next = nullptr;
};

class SoundSystem : private ArchiveWatcher {
public:
    SoundSystem() = default;
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Releases a previous output and opens the default device for the window. 0, or NoSoundDevice;
    // without a device every load fails and nothing plays.
    int StartSound(Host& host, WindowId forWindow);
    // Builds the join sound from the program's "WAVE" resource of that id; only with a device. A missing
    // or unreadable resource leaves no join sound.
    void LoadJoinSound(int resourceId);
    // Plays the join sound once from its start, also while it is still sounding; nothing without one.
    void PlayJoinSound();

    // The sound of that entry name (ignoring case) from that archive: the one loaded already, or a new
    // one read from the archive at the front of `sounds`, with the volume (0..100) set. Null without an
    // archive, a device, the entry, or when its samples cannot be read into a buffer. The sound system
    // owns what it returns until it is removed.
    ArchiveSound* LoadSound(std::string_view name, Archive* archive, int volume);
    // LoadSound, the volume set, played looping from where it stands.
    ArchiveSound* PlayLooping(std::string_view name, Archive* archive, int volume);
    // LoadSound, the volume set, played once from its start.
    ArchiveSound* PlayOnce(std::string_view name, Archive* archive, int volume);
    // Stops the sound if it is loaded; it stays loaded.
    void StopSound(std::string_view name, Archive* archive);
    // Stops, releases and forgets the first loaded sound of that name and archive.
    void RemoveSound(std::string_view name, Archive* archive);
    // Stops, releases and forgets every sound of the archive; run when an archive is destroyed.
    void RemoveArchiveSounds(Archive* archive);
    // Releases the join sound and every archive sound.
    void RemoveAllSounds();

    // A buffer of the caller's description, owned by the caller (a video's sound stream). False without
    // a device or when the output cannot make it; `buffer` is then left as it was.
    bool CreateStreamBuffer(const SoundBufferDescription& description, std::unique_ptr<SoundBuffer>& buffer);

    ArchiveSound* sounds = nullptr;  // newest first
    WindowId window = WindowId::PlayField;
    std::unique_ptr<AudioOutput> directSound;  // null before StartSound or when it failed
    std::unique_ptr<SoundBuffer> joinSound;

private:
    // A buffer filled with whole samples; null when the output cannot make it.
    std::unique_ptr<SoundBuffer> MakeFilledBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples);
    ArchiveSound* FindSound(std::string_view name, Archive* archive) const;
    // Stops and releases the node's buffer, gives its entry back and frees it; the archive is no longer
    // watched when no other sound of it is left.
    void FreeSound(ArchiveSound* sound);
    void ArchiveGoing(Archive* archive) override { RemoveArchiveSounds(archive); }
};

}  // namespace tolvi
