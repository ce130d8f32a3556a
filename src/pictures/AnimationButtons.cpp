// The toolbar's animation pair, switched through the host.
#include "pictures/AnimationButtons.h"

#include "platform/Host.h"

namespace tolvi {

void EnableAnimationButtons(Host& host, bool enabled) {
    host.EnableButton(PlayAnimationCommand, enabled);
    host.EnableButton(StopAnimationCommand, enabled);
}

void ShowAnimationButtons(Host& host, bool animationPlaying) {
    host.HideButton(PlayAnimationCommand, animationPlaying);
    host.HideButton(StopAnimationCommand, !animationPlaying);
}

}  // namespace tolvi
