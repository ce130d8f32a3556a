// Sound tracks: their sound started, stopped and removed through the sound system.
#include "pictures/SoundTrack.h"

#include "pictures/PictureSource.h"
#include "sound/SoundSystem.h"

namespace tolvi {

namespace {

// Plays one named sound whenever its balance is exactly 0, and takes it out of the sound system
// when the track is destroyed.
constexpr int FullVolume = 100;

}  // namespace

SoundTrack::SoundTrack(SoundSystem& sounds, std::string soundName, Archive* owner, bool loop, std::int32_t balance)
    : soundSystem(sounds), name(std::move(soundName)), archive(owner), looped(loop ? 1 : 0), soundBalance(balance) {}

SoundTrack::~SoundTrack() { soundSystem.RemoveSound(name, archive); }

void SoundTrack::Start() {
    if (soundBalance != 0)
        return;
    if (looped != 0) {
        soundSystem.PlayLooping(name, archive, FullVolume);
    } else {
        soundSystem.PlayOnce(name, archive, FullVolume);
    }
}

void SoundTrack::Command(std::uint32_t code) {
    if (code == CommandSOFF || code == CommandPlFF) {
        soundSystem.StopSound(name, archive);
        --soundBalance;
    } else if (code == CommandPON || code == CommandSOON) {
        // Counted before Start, which tests the balance: after two SOFF it is -2, so the first PON
        // stays silent and the second plays.
        ++soundBalance;
        Start();
    }
}

}  // namespace tolvi
