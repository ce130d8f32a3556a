// Offering a finished result to the Top 10 table and showing the table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Host.h"
#include "play/RecordTable.h"

namespace tolvi {

struct Game;

// seconds x 2500 / pieces in unsigned 32-bit arithmetic, the division truncating.
std::uint32_t RecordPoints(std::uint32_t seconds, std::uint32_t pieces);
// The finish time as an entry keeps it: "%2d.%2d.%4d %2d:%2d:%2d) " of day, month, year, hour, minute,
// second, cut to fit the 40-byte field.
std::string FinishedAtText(const LocalTime& time);
// One line of the Top 10 list in the given interface language: rank and points, the time, the
// pieces, the finish time and the name (UTF-8).
std::string TopTenLine(const RecordEntry& entry, int rank, std::uint32_t language);

// Enters a finished result in the game's table when it ranks among the ten best: asks for the player's
// name (a modal dialog over owner, through game.window), re-sorts the table and stores it
// (StoreRecords). A result that does not rank changes nothing.
void RecordResult(Game& game, WindowId owner, std::uint32_t seconds, std::uint32_t pieces);
// Saves the game's table; when that fails the player is told, and the table stays as it is for this run.
void StoreRecords(const Game& game);
// The modal Top 10 dialog over owner, through game.window.
void ShowTopTen(Game& game, WindowId owner);

}  // namespace tolvi
