// The play's globals with their values at start.
#include "play/PlayGlobals.h"

#include "platform/Host.h"

namespace tolvi {

std::uint8_t autoAssembling = 0;
std::uint8_t flightActive = 0;
std::uint8_t finishShown = 0;
std::uint32_t blinkPhase = 0;
std::uint8_t pictureCurrent = 0;

void PictureOutdated() {
    pictureCurrent = 0;
    TheHost().RequestRedraw();
}

}  // namespace tolvi
