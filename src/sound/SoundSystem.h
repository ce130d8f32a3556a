// The sound system: the output device, the join sound, the archive sounds of scenes by name, and the
// stream buffers of videos.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/Audio.h"
#include "platform/Messages.h"

// What StartSound gives when no output device could be opened.
constexpr int NoSoundDevice = 1;

// The attenuation given to a buffer for a volume of 0..100: 0 (full) for 100, -3000 (-30 dB) for 0.
constexpr std::int32_t BufferVolume(int volume) { return volume * 30 - 3000; }

class SoundSystem {
public:
    SoundSystem() = default;
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Releases a previous output and opens the default device for the window. 0, or NoSoundDevice;
    // without a device every load fails and nothing plays.
    int StartSound(WindowId forWindow);
    // Builds the join sound from the program's "WAVE" resource of that id; only with a device. A missing
    // or unreadable resource leaves no join sound.
    void LoadJoinSound(int resourceId);
    // Plays the join sound once from its start, also while it is still sounding; nothing without one.
    void PlayJoinSound();
    // Releases the join sound.
    void RemoveAllSounds();
    // A buffer of the caller's description, owned by the caller (a video's sound stream). False without
    // a device or when the output cannot make it; `buffer` is then left as it was.
    bool CreateStreamBuffer(const SoundBufferDescription& description, std::unique_ptr<SoundBuffer>& buffer);

    WindowId window = WindowId::PlayField;
    std::unique_ptr<AudioOutput> directSound;  // null before StartSound or when it failed
    std::unique_ptr<SoundBuffer> joinSound;

private:
    // A buffer filled with whole samples; null when the output cannot make it.
    std::unique_ptr<SoundBuffer> MakeFilledBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples);
};
