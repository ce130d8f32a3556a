// A scene's sound track: one sound entry of the scene's archive, played once or looped while its
// balance of sound-off commands is 0.
#pragma once

#include <cstdint>
#include <string>

namespace tolvi {

class Archive;
class SoundSystem;

class SoundTrack {
public:
    // Plays through `sounds`, which must outlive the track.
    SoundTrack(SoundSystem& sounds, std::string soundName, Archive* owner, bool loop, std::int32_t balance);
    // Removes the sound from the sound system.
    ~SoundTrack();
    SoundTrack(const SoundTrack&) = delete;
    SoundTrack& operator=(const SoundTrack&) = delete;

    // Plays the sound (looped or once) when the balance is 0.
    void Start();
    // SOFF and PlFF stop the sound and take 1 from the balance; PON and SOON add 1 and start it
    // again. Other codes do nothing.
    void Command(std::uint32_t code);

    SoundSystem& soundSystem;
    std::string name;
    Archive* archive = nullptr;  // not owned
    std::uint8_t looped = 0;
    std::int32_t soundBalance = 0;
};

}  // namespace tolvi
