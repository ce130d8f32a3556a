// The game clock: play time in milliseconds, counted only while frames are drawn, shown in the caption.
#pragma once

#include <cstdint>
#include <string>

namespace tolvi {

class Puzzle;
struct Game;

// Adds the time since the last update (unless the puzzle is complete) and shows the clock in the caption;
// starts the finish (records, Top 10, finish screen) once the complete picture is upright.
void UpdateClock(Game& game);
void AddElapsed(Puzzle& puzzle, std::uint32_t milliseconds);
// elapsedMs = high x 2^32 + low.
void SetElapsed(Puzzle& puzzle, std::uint32_t low, std::uint32_t high);
void SetLastTick(Puzzle& puzzle, std::uint32_t tick);
// The caption for `seconds` of play in `language`, running or complete.
std::string ClockCaption(std::uint32_t seconds, bool complete, std::uint32_t language);

}  // namespace tolvi
