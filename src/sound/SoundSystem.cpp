// The sound system: the device, the join sound and stream buffers.
#include "sound/SoundSystem.h"

#include <cstdint>
#include <cstring>

#include "platform/Host.h"
#include "platform/Resources.h"
#include "sound/WaveReader.h"

SoundSystem::~SoundSystem() {
    RemoveAllSounds();
    directSound.reset();
}

int SoundSystem::StartSound(WindowId forWindow) {
    directSound.reset();
    window = forWindow;
    directSound = TheHost().StartAudio();
    return directSound ? 0 : NoSoundDevice;
}

std::unique_ptr<SoundBuffer> SoundSystem::MakeFilledBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples) {
    if (samples.size() > UINT32_MAX)
        return nullptr;
    const auto size = static_cast<std::uint32_t>(samples.size());
    std::unique_ptr<SoundBuffer> buffer = directSound->CreateSoundBuffer({size, format});
    LockedRegion region;
    if (!buffer || !buffer->Lock(0, size, region))
        return nullptr;
    std::memcpy(region.first, samples.data(), region.firstBytes);
    if (!buffer->Unlock(region))
        return nullptr;
    return buffer;
}

void SoundSystem::LoadJoinSound(int resourceId) {
    if (!directSound)
        return;
    joinSound.reset();
    const std::optional<WaveSound> wave = ReadWave(FindResource("WAVE", resourceId));
    if (wave)
        joinSound = MakeFilledBuffer(wave->format, wave->samples);
}

void SoundSystem::PlayJoinSound() {
    if (!joinSound)
        return;
    joinSound->SetCurrentPosition(0);
    joinSound->Play(false);
}

void SoundSystem::RemoveAllSounds() { joinSound.reset(); }

bool SoundSystem::CreateStreamBuffer(const SoundBufferDescription& description, std::unique_ptr<SoundBuffer>& buffer) {
    if (!directSound)
        return false;
    std::unique_ptr<SoundBuffer> made = directSound->CreateSoundBuffer(description);
    if (!made)
        return false;
    buffer = std::move(made);
    return true;
}
