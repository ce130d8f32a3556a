// The help commands' time penalties and the sound and animation switches with their toolbar pairs.
#include "play/PlaySwitches.h"

#include <cmath>

#include "pictures/AnimationButtons.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Clock.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

void AddPenalty(Puzzle& puzzle, int kind) {
    std::uint32_t seconds = 0;
    switch (kind) {
    case 0: seconds = 2; break;
    case 1: seconds = 5; break;
    case 2: {
        const double pieces = static_cast<double>(puzzle.cols) * puzzle.rows;
        seconds = pieces >= 1 ? 7 * static_cast<std::uint32_t>(std::log(pieces)) : 0;
        break;
    }
    case 3: seconds = 60; break;
    default: return;
    }
    AddElapsed(puzzle, seconds * 1000);
}

void SoundUp(Puzzle& puzzle) {
    puzzle.soundOn = false;
    puzzle.soundCounter += 1;
    if (puzzle.soundCounter >= 0)
        puzzle.soundOn = true;
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(TheHost(), commandSOON, 0, puzzle.animationPlaying != 0);
    ShowSoundButtons(puzzle);
}

void SoundDown(Puzzle& puzzle) {
    puzzle.soundOn = true;
    puzzle.soundCounter -= 1;
    if (puzzle.soundCounter < 0)
        puzzle.soundOn = false;
    ShowSoundButtons(puzzle);
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(TheHost(), commandSOFF, 0, puzzle.animationPlaying != 0);
}

void ShowSoundButtons(const Puzzle& puzzle) {
    // The sound pair shows the present state.
    TheHost().HideButton(SoundOnCommand, !puzzle.soundOn);
    TheHost().HideButton(SoundOffCommand, puzzle.soundOn != 0);
}

void AnimationStart(Puzzle& puzzle) {
    puzzle.animationPlaying = true;
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(TheHost(), commandPON, 0, true);
    SoundUp(puzzle);
    ShowAnimationButtons(TheHost(), true);
}

void AnimationStop(Puzzle& puzzle) {
    puzzle.animationPlaying = false;
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(TheHost(), commandPlFF, 0, false);
    SoundDown(puzzle);
    ShowAnimationButtons(TheHost(), false);
}

void TogglePreview(Puzzle& puzzle) {
    if (!puzzle.previewShown) {
        puzzle.previewShown = true;
        AddPenalty(puzzle, 0);  // only showing the picture costs
    } else {
        puzzle.previewShown = false;
    }
}

void ToggleAnimation(Puzzle& puzzle) {
    puzzle.animationPlaying = !puzzle.animationPlaying;
    if (puzzle.animationPlaying)
        AnimationStart(puzzle);
    else
        AnimationStop(puzzle);
}

void ToggleSound(Puzzle& puzzle) {
    puzzle.soundOn = !puzzle.soundOn;
    if (puzzle.soundOn)
        SoundUp(puzzle);
    else
        SoundDown(puzzle);
}

}  // namespace tolvi
