// The toolbar's animation pair, switched through the host.
#include "pictures/AnimationButtons.h"

#include "platform/Host.h"

namespace tolvi {

void EnableAnimationButtons(bool enabled) {
    TheHost().EnableButton(commandPlayAnimation, enabled);
    TheHost().EnableButton(commandStopAnimation, enabled);
}

void ShowAnimationButtons(bool animationPlaying) {
    TheHost().HideButton(commandPlayAnimation, animationPlaying);
    TheHost().HideButton(commandStopAnimation, !animationPlaying);
}

}  // namespace tolvi
