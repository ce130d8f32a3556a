// The play's globals: automatic assembly, a flight under way, the finish screen, the blink phase, whether
// the picture image is up to date.
#pragma once

#include <cstdint>

namespace tolvi {

extern std::uint8_t autoAssembling;  // automatic assembly runs
extern std::uint8_t flightActive;  // a group is flying towards its neighbour; the mouse is ignored meanwhile
extern std::uint8_t finishShown;  // the puzzle is complete and the finish screen is up
extern std::uint32_t blinkPhase;  // 0 or 1: phase of the blinking selection frame
// pictureImage holds the picture's current frame. Cleared when the picture or its image is made anew; the
// next frame, tick or not, then draws the picture and the whole field.
extern std::uint8_t pictureCurrent;
// The picture or its image was made anew: clears pictureCurrent and asks for a frame at the screen's next
// refresh, so that the new puzzle shows at once rather than at the next tick.
void PictureOutdated();

}  // namespace tolvi
