// The play's globals: automatic assembly, a flight under way, the finish screen, the blink phase.
#pragma once

#include <cstdint>

extern std::uint8_t autoAssembling;  // automatic assembly runs
extern std::uint8_t flightActive;  // a group is flying towards its neighbour; the mouse is ignored meanwhile
extern std::uint8_t finishShown;  // the puzzle is complete and the finish screen is up
extern std::uint32_t blinkPhase;  // 0 or 1: phase of the blinking selection frame
