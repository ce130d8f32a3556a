// The help commands' time penalties and the sound and animation switches with their toolbar pairs.
#include "play/PlaySwitches.h"

#include "play/Game.h"

#include <cmath>

#include "pictures/AnimationButtons.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Clock.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

// Charges help commands to the puzzle's clock and switches sound, animation and preview. The
// toggles flip a flag and let it pick a direction; the Up/Down and Start/Stop pairs then settle
// the state, command the picture source if there is one, and set the toolbar. Animation goes
// through the sound pair, so both switches share soundCounter, and that counter, not the flag, has
// the last word on soundOn.
void AddPenalty(Puzzle& puzzle, int kind) {
    std::uint32_t seconds = 0;
    switch (kind) {
    case 0: seconds = 2; break;
    case 1: seconds = 5; break;
    case 2: {
        const double pieces = static_cast<double>(puzzle.cols) * puzzle.rows;
        // With 1000 pieces ln is 6.9, cut to 6, which makes 42 seconds; one or two pieces cost
        // nothing. The guard keeps log away from zero, whose result cannot be converted to an
        // unsigned integer.
        seconds = pieces >= 1 ? 7 * static_cast<std::uint32_t>(std::log(pieces)) : 0;
        break;
    }
    case 3: seconds = 60; break;
    default: return;
    }
    AddElapsed(puzzle, seconds * 1000);
}

void SoundUp(Game& game) {
    Puzzle& puzzle = game.puzzle;
    puzzle.soundOn = false;
    puzzle.soundCounter += 1;
    // A step from -2 to -1 leaves the sound off; it takes the step to 0 to bring it back.
    if (puzzle.soundCounter >= 0)
        puzzle.soundOn = true;
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(*game.host, CommandSOON, 0, puzzle.animationPlaying != 0);
    ShowSoundButtons(game);
}

void SoundDown(Game& game) {
    Puzzle& puzzle = game.puzzle;
    puzzle.soundOn = true;
    puzzle.soundCounter -= 1;
    if (puzzle.soundCounter < 0)
        puzzle.soundOn = false;
    ShowSoundButtons(game);
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(*game.host, CommandSOFF, 0, puzzle.animationPlaying != 0);
}

void ShowSoundButtons(const Game& game) {
    const Puzzle& puzzle = game.puzzle;
    // The sound pair shows the present state.
    game.host->HideButton(SoundOnCommand, !puzzle.soundOn);
    game.host->HideButton(SoundOffCommand, puzzle.soundOn != 0);
}

void AnimationStart(Game& game) {
    Puzzle& puzzle = game.puzzle;
    // Set before SoundUp, which passes this flag on to the picture source.
    puzzle.animationPlaying = true;
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(*game.host, CommandPON, 0, true);
    SoundUp(game);
    ShowAnimationButtons(*game.host, true);
}

void AnimationStop(Game& game) {
    Puzzle& puzzle = game.puzzle;
    puzzle.animationPlaying = false;
    if (puzzle.pictureSource)
        puzzle.pictureSource->ControlPicture(*game.host, CommandPlFF, 0, false);
    SoundDown(game);
    ShowAnimationButtons(*game.host, false);
}

void TogglePreview(Game& game) {
    Puzzle& puzzle = game.puzzle;
    if (!puzzle.previewShown) {
        puzzle.previewShown = true;
        AddPenalty(puzzle, 0);  // only showing the picture costs
    } else {
        puzzle.previewShown = false;
    }
}

void ToggleAnimation(Game& game) {
    Puzzle& puzzle = game.puzzle;
    puzzle.animationPlaying = !puzzle.animationPlaying;
    if (puzzle.animationPlaying)
        AnimationStart(game);
    else
        AnimationStop(game);
}

void ToggleSound(Game& game) {
    Puzzle& puzzle = game.puzzle;
    // The flip only chooses the direction: at counter -2 it picks SoundUp, which steps to -1 and
    // sets soundOn back to false.
    puzzle.soundOn = !puzzle.soundOn;
    if (puzzle.soundOn)
        SoundUp(game);
    else
        SoundDown(game);
}

}  // namespace tolvi
