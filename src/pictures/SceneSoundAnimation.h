// Animations with sounds: cue sounds of the archive played when given frames are shown, while the
// element's balance of sound-off commands is 0.
#pragma once

#include <cstdint>

#include "pictures/SceneAnimation.h"

namespace tolvi {

class SceneSoundAnimation : public SceneAnimation {
public:
    // Reads the entry once for its frame and cue counts.
    SceneSoundAnimation(SceneElements* owner, const char* entryName);
    // Removes the cue sounds.
    ~SceneSoundAnimation() override;

    // Adds PON, SOON (balance + 1), PlFF, SOFF (balance - 1) and SSET (balance = value).
    std::int32_t Command(std::uint32_t code, std::int32_t value) override;
    // Removes every cue sound, then unloads as an animation.
    void Unload() override;
    // Loads as an animation, then plays the first cue when it belongs to the current frame.
    void Load() override;
    // Reads the cue table as well; false when it or the frame table runs past the entry's end.
    bool PrepareFrames() override;
    // Shows the frame as an animation does, then, when the frame changed, plays its every cue.
    void SetFrame(std::int32_t index) override;

    const std::uint8_t* cues = nullptr;  // 20 bytes per cue inside the entry's data
    std::int32_t soundBalance = 0;
    std::int32_t cueCount = 0;

private:
    std::int32_t CueFrame(std::int32_t cue) const;
    // The cue's sound name, terminated.
    void CueName(std::int32_t cue, char (&soundName)[EntryNameSize + 1]) const;
    void PlayCue(std::int32_t cue);
    void RemoveCueSounds();
};

}  // namespace tolvi
