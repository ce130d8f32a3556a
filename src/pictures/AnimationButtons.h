// The toolbar's animation pair: play and stop, enabled for moving pictures, one shown at a time.
#pragma once

#include "platform/Commands.h"

namespace tolvi {

class Host;

// Enables both buttons for a moving picture, disables them for a still one.
void EnableAnimationButtons(Host& host, bool enabled);
// Shows the action that is available: while the animation plays only "stop animation" is shown,
// while it stands only "play animation".
void ShowAnimationButtons(Host& host, bool animationPlaying);

}  // namespace tolvi
