// The toolbar's animation pair: play (23) and stop (24), enabled for moving pictures, one shown at a time.
#pragma once

namespace tolvi {

class Host;

constexpr int commandPlayAnimation = 23;
constexpr int commandStopAnimation = 24;

// Enables both buttons for a moving picture, disables them for a still one.
void EnableAnimationButtons(Host& host, bool enabled);
// Shows the action that is available: while the animation plays only "stop animation" is shown,
// while it stands only "play animation".
void ShowAnimationButtons(Host& host, bool animationPlaying);

}  // namespace tolvi
