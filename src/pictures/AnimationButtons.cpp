// The toolbar's animation pair, switched through the host.
#include "pictures/AnimationButtons.h"

#include "platform/Host.h"

namespace tolvi {

void EnableAnimationButtons(Host& host, bool enabled) {
    host.EnableButton(commandPlayAnimation, enabled);
    host.EnableButton(commandStopAnimation, enabled);
}

void ShowAnimationButtons(Host& host, bool animationPlaying) {
    host.HideButton(commandPlayAnimation, animationPlaying);
    host.HideButton(commandStopAnimation, !animationPlaying);
}

}  // namespace tolvi
