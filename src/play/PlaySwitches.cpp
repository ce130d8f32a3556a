// The help commands' time penalties and the sound and animation switches with their toolbar pairs.
#include <cmath>

#include "pictures/AnimationButtons.h"
#include "pictures/PictureSource.h"
#include "platform/Host.h"
#include "play/Clock.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

namespace {

constexpr int commandSoundOn = 21;
constexpr int commandSoundOff = 22;

}  // namespace

void Puzzle::AddPenalty(int kind) {
    std::uint32_t seconds = 0;
    switch (kind) {
    case 0: seconds = 2; break;
    case 1: seconds = 5; break;
    case 2: {
        const double pieces = static_cast<double>(cols) * rows;
        seconds = pieces >= 1 ? 7 * static_cast<std::uint32_t>(std::log(pieces)) : 0;
        break;
    }
    case 3: seconds = 60; break;
    default: return;
    }
    AddElapsed(seconds * 1000);
}

void Puzzle::SoundUp() {
    soundOn = 0;
    soundCounter += 1;
    if (soundCounter >= 0)
        soundOn = 1;
    if (pictureSource)
        pictureSource->ControlPicture(TheHost(), commandSOON, 0, animationPlaying != 0);
    ShowSoundButtons();
}

void Puzzle::SoundDown() {
    soundOn = 1;
    soundCounter -= 1;
    if (soundCounter < 0)
        soundOn = 0;
    ShowSoundButtons();
    if (pictureSource)
        pictureSource->ControlPicture(TheHost(), commandSOFF, 0, animationPlaying != 0);
}

void Puzzle::ShowSoundButtons() {
    // The sound pair shows the present state.
    TheHost().HideButton(commandSoundOn, !soundOn);
    TheHost().HideButton(commandSoundOff, soundOn != 0);
}

void Puzzle::AnimationStart() {
    animationPlaying = 1;
    if (pictureSource)
        pictureSource->ControlPicture(TheHost(), commandPON, 0, true);
    SoundUp();
    ShowAnimationButtons(TheHost(), true);
}

void Puzzle::AnimationStop() {
    animationPlaying = 0;
    if (pictureSource)
        pictureSource->ControlPicture(TheHost(), commandPlFF, 0, false);
    SoundDown();
    ShowAnimationButtons(TheHost(), false);
}

void Puzzle::TogglePreview() {
    if (!previewShown) {
        previewShown = 1;
        AddPenalty(0);  // only showing the picture costs
    } else {
        previewShown = 0;
    }
}

void Puzzle::ToggleAnimation() {
    animationPlaying = !animationPlaying;
    if (animationPlaying)
        AnimationStart();
    else
        AnimationStop();
}

void Puzzle::ToggleSound() {
    soundOn = !soundOn;
    if (soundOn)
        SoundUp();
    else
        SoundDown();
}

}  // namespace tolvi
