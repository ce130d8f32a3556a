// The help commands' time penalties and the sound, animation and preview switches.
#pragma once

namespace tolvi {

struct Game;

class Puzzle;

// Adds a help command's time to the clock: kind 0 preview (2 s), 1 a quarter turn (5 s), 2 a join
// flight (7 x trunc(ln N) s for N pieces), 3 the start of automatic assembly (60 s).
void AddPenalty(Puzzle& puzzle, int kind);
// The sound switch steps soundCounter, sound being on while it is >= 0; the animation switch steps
// it too, so stopping the animation silences it by one step and playing it gives the step back.
void SoundUp(Game& game);
void SoundDown(Game& game);
void ShowSoundButtons(const Game& game);
void AnimationStart(Game& game);
void AnimationStop(Game& game);
// The key commands V, P and S, shared by the play and the finish screen.
void TogglePreview(Game& game);
void ToggleAnimation(Game& game);
void ToggleSound(Game& game);

}  // namespace tolvi
