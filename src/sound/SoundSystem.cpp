// The sound system: the device, the join sound, archive sounds and stream buffers.
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "archive/Archive.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "sound/WaveReader.h"

namespace tolvi {

// Archive sounds live in one linked list, newest first, keyed by archive and entry name, and a
// load is answered from that list before the archive is read. Each node keeps its archive entry
// held from LoadSound until FreeSound, and the archive is watched meanwhile, so that its sounds
// can go when it does. StartSound has to come before any load, since the device it opens makes the
// buffers. On destruction the buffers are released before that device.
SoundSystem::~SoundSystem() {
    RemoveAllSounds();
    directSound.reset();
}

int SoundSystem::StartSound(Host& host, WindowId forWindow) {
    directSound.reset();
    window = forWindow;
    directSound = host.StartAudio();
    return directSound ? 0 : NoSoundDevice;
}

// Uses the device without a check; LoadJoinSound makes sure there is one before it calls.
std::unique_ptr<SoundBuffer> SoundSystem::MakeFilledBuffer(const WaveFormat& format,
                                                           std::span<const std::uint8_t> samples) {
    // Buffer sizes are 32-bit, so a longer span is refused here instead of being cut short by the
    // cast.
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

ArchiveSound* SoundSystem::FindSound(std::string_view name, Archive* archive) const {
    // Two archives may hold entries of the same name, so both the archive and the name must match.
    for (ArchiveSound* sound = sounds; sound; sound = sound->next)
        if (sound->archive == archive && EntryNameMatches(sound->name, name))
            return sound;
    return nullptr;
}

ArchiveSound* SoundSystem::LoadSound(std::string_view name, Archive* archive, int volume) {
    if (!archive)
        return nullptr;
    // A sound loaded earlier comes back with the volume its buffer already has; that is why
    // PlayLooping and PlayOnce set the volume again.
    if (ArchiveSound* loaded = FindSound(name, archive))
        return loaded;
    // From here on the entry is held: every failure below has to release it, while success leaves
    // that to FreeSound.
    const LoadedEntry entry = archive->LoadEntry(name);
    if (!entry.data)
        return nullptr;
    const std::optional<ArchiveSoundEntry> head = ReadArchiveSoundEntry({entry.data, entry.size});
    std::unique_ptr<SoundBuffer> buffer;
    // A size no block of the archive can have, or samples beyond its end, are refused before a buffer
    // of that size is made.
    if (directSound && head && head->unpackedSize <= MaxBlockSize &&
        archive->stream->RequireBytes(archive->header.dataOffset + head->offset, head->storedSize))
        buffer = directSound->CreateSoundBuffer({head->unpackedSize, head->format});
    LockedRegion region;
    // The buffer is also null when there is no device, the entry head was unreadable or its sizes
    // were refused, so all these cases leave through this one branch.
    if (!buffer || !buffer->Lock(0, head->unpackedSize, region)) {
        archive->ReleaseEntry(name);
        return nullptr;
    }
    const std::uint32_t read = archive->stream->ReadBlockAt(archive->header.dataOffset + head->offset, region.first,
                                                            head->unpackedSize, head->storedSize);
    // Unlock is tested first so that it runs even after a short read.
    if (!buffer->Unlock(region) || read < head->unpackedSize) {
        archive->ReleaseEntry(name);
        return nullptr;
    }
    // A volume of 50 gives 50 * 30 - 3000 = -1500, half of the full attenuation.
    buffer->SetVolume(BufferVolume(volume));

    auto* sound = new ArchiveSound;
    // The entry was found by this name, so it is shorter than the field.
    name.copy(sound->name, std::min(name.size(), sizeof sound->name - 1));
    sound->volume = volume;
    sound->archive = archive;
    sound->buffer = std::move(buffer);
    sound->next = sounds;
    sounds = sound;
    // Called for every new sound, though FreeSound stops the watching only with the archive's last
    // one.
    archive->Watch(this);
    return sound;
}

ArchiveSound* SoundSystem::PlayLooping(std::string_view name, Archive* archive, int volume) {
    ArchiveSound* sound = LoadSound(name, archive, volume);
    if (sound) {
        sound->buffer->SetVolume(BufferVolume(volume));
        sound->buffer->Play(true);
    }
    return sound;
}

ArchiveSound* SoundSystem::PlayOnce(std::string_view name, Archive* archive, int volume) {
    ArchiveSound* sound = LoadSound(name, archive, volume);
    if (sound) {
        sound->buffer->SetVolume(BufferVolume(volume));
        sound->buffer->SetCurrentPosition(0);
        sound->buffer->Play(false);
    }
    return sound;
}

void SoundSystem::StopSound(std::string_view name, Archive* archive) {
    if (ArchiveSound* sound = FindSound(name, archive))
        sound->buffer->Stop();
}

// The caller must have unlinked the node already: otherwise the search below would count it as
// another sound of its archive, and the list would keep a pointer to freed memory.
void SoundSystem::FreeSound(ArchiveSound* sound) {
    sound->buffer->Stop();
    sound->buffer.reset();
    if (Archive* archive = sound->archive) {
        // Needs the node's own name, so it comes before the delete.
        archive->ReleaseEntry(sound->name);
        bool others = false;
        for (const ArchiveSound* other = sounds; other && !others; other = other->next)
            others = other->archive == archive;
        if (!others)
            archive->StopWatching(this);
    }
    delete sound;
}

void SoundSystem::RemoveSound(std::string_view name, Archive* archive) {
    // Walks the pointers that lead to the nodes, so the first node is unlinked in the same way as
    // a later one.
    for (ArchiveSound** link = &sounds; *link; link = &(*link)->next) {
        ArchiveSound* sound = *link;
        if (sound->archive == archive && EntryNameMatches(sound->name, name)) {
            *link = sound->next;
            FreeSound(sound);
            return;
        }
    }
}

void SoundSystem::RemoveArchiveSounds(Archive* archive) {
    ArchiveSound** link = &sounds;
    while (*link) {
        ArchiveSound* sound = *link;
        if (sound->archive == archive) {
            *link = sound->next;
            // The link stays put after a removal, as it already leads to the following node.
            // ArchiveGoing comes here too, so the archive must still accept ReleaseEntry and
            // StopWatching at that moment.
            FreeSound(sound);
        } else {
            link = &sound->next;
        }
    }
}

void SoundSystem::RemoveAllSounds() {
    joinSound.reset();
    while (ArchiveSound* sound = sounds) {
        // The head moves on before the node is freed, as FreeSound expects.
        sounds = sound->next;
        FreeSound(sound);
    }
}

bool SoundSystem::CreateStreamBuffer(const SoundBufferDescription& description, std::unique_ptr<SoundBuffer>& buffer) {
    if (!directSound)
        return false;
    // Made in a local first, so the caller's old buffer is replaced only on success.
    std::unique_ptr<SoundBuffer> made = directSound->CreateSoundBuffer(description);
    if (!made)
        return false;
    buffer = std::move(made);
    return true;
}

}  // namespace tolvi
