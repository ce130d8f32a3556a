// The sound animation: its cue table, cue sounds played on their frames, and the sound balance.
#include "pictures/SceneSoundAnimation.h"

#include <cstring>

#include "archive/Archive.h"
#include "pictures/PictureSource.h"
#include "pictures/SceneElements.h"
#include "sound/SoundSystem.h"

namespace tolvi {

namespace {

// Plays an animation's cue sounds as their frames come up. The entry holds the frame count at byte
// 8, the cue count at byte 12, then the cue table and the frame table behind it. PrepareFrames
// points cues into the entry's data, and Load and SetFrame compare the cues' frames with
// currentFrame. Cues sound only while soundBalance is 0, and their sounds are removed before that
// data is given back.
constexpr std::uint64_t CuesAt = 16;
// A cue is its 32-bit frame number followed by the sound name at byte 4. Three cues put the frame
// table at 16 + 60 = 76.
constexpr std::uint64_t CueSize = 20;
constexpr int FullVolume = 100;

}  // namespace

SceneSoundAnimation::SceneSoundAnimation(SceneElements* owner, const char* entryName)
    : SceneAnimation(owner, entryName) {
    if (archive == nullptr)
        return;
    const LoadedEntry entry = archive->LoadEntry(name);
    if (entry.data == nullptr)
        return;
    if (entry.size >= CuesAt) {
        // Held in 64 bits so that the size sum cannot wrap. Two cues and ten frames need 16 + 40 +
        // 120 = 176 bytes.
        const std::uint64_t frames = ReadLe32(entry.data + 8), cueTotal = ReadLe32(entry.data + 12);
        // Counts whose tables would run past the entry are not taken.
        if (CuesAt + CueSize * cueTotal + 12 * frames <= entry.size) {
            frameCount = static_cast<std::int32_t>(frames);
            cueCount = static_cast<std::int32_t>(cueTotal);
        }
    }
    // Only the counts are kept; cues stays null until PrepareFrames, so cueCount alone does not
    // mean the table can be read.
    archive->ReleaseEntry(name);
}

SceneSoundAnimation::~SceneSoundAnimation() { RemoveCueSounds(); }

std::int32_t SceneSoundAnimation::Command(std::uint32_t code, std::int32_t value) {
    // Changing the balance neither stops a sound that is playing nor starts a cue; it counts from
    // the next Load or SetFrame on.
    switch (code) {
    case CommandPON:
    case CommandSOON: ++soundBalance; return 0;
    case CommandPlFF:
    case CommandSOFF: --soundBalance; return 0;
    case CommandSSET: soundBalance = value; return 0;
    default: return SceneAnimation::Command(code, value);
    }
}

bool SceneSoundAnimation::PrepareFrames() {
    if (frameRecords != nullptr)
        return true;
    if (!AcquireData() || dataSize < CuesAt)
        return false;
    const std::uint32_t count = ReadLe32(data + 12);
    const std::uint64_t recordsAt = CuesAt + CueSize * count;
    if (!TakeFrameTable(recordsAt))
        return false;
    // Set only after the frame table was taken, so a failed call leaves cues and cueCount as they
    // were.
    cues = data + CuesAt;
    cueCount = static_cast<std::int32_t>(count);
    return true;
}

std::int32_t SceneSoundAnimation::CueFrame(std::int32_t cue) const {
    return static_cast<std::int32_t>(ReadLe32(cues + CueSize * static_cast<std::uint64_t>(cue)));
}

void SceneSoundAnimation::CueName(std::int32_t cue, char (&soundName)[EntryNameSize + 1]) const {
    // The name may fill its whole field without a terminator, hence the extra byte in the buffer.
    std::memcpy(soundName, cues + CueSize * static_cast<std::uint64_t>(cue) + 4, EntryNameSize);
    soundName[EntryNameSize] = '\0';
}

void SceneSoundAnimation::PlayCue(std::int32_t cue) {
    char soundName[EntryNameSize + 1];
    CueName(cue, soundName);
    elements->soundSystem.PlayOnce(soundName, archive, FullVolume);
}

void SceneSoundAnimation::Load() {
    SceneAnimation::Load();
    // The null and count tests must come before CueFrame(0), which reads the table. Other cues on
    // this frame are not played here.
    if (Loaded() && cues != nullptr && cueCount > 0 && CueFrame(0) == currentFrame && soundBalance == 0)
        PlayCue(0);
}

void SceneSoundAnimation::SetFrame(std::int32_t index) {
    const std::int32_t before = currentFrame;
    SceneAnimation::SetFrame(index);
    // Only a frame that changed plays its cues: an animation standing on its last frame is set to
    // it again on every drawing, and would restart the sound each time.
    if (!Loaded() || cues == nullptr || soundBalance != 0 || currentFrame == before)
        return;
    // The whole table is searched, so cues may stand in any order and several may share a frame.
    for (std::int32_t cue = 0; cue < cueCount; ++cue) {
        if (CueFrame(cue) == currentFrame)
            PlayCue(cue);
    }
}

void SceneSoundAnimation::RemoveCueSounds() {
    if (cues == nullptr)
        return;
    for (std::int32_t cue = 0; cue < cueCount; ++cue) {
        char soundName[EntryNameSize + 1];
        CueName(cue, soundName);
        elements->soundSystem.RemoveSound(soundName, archive);
    }
}

void SceneSoundAnimation::Unload() {
    // Must come before the base Unload, as the sound names are read from the entry's data. With
    // cues null afterwards, the destructor's own removal does nothing.
    RemoveCueSounds();
    cues = nullptr;
    SceneAnimation::Unload();
}

}  // namespace tolvi
