// The content a save of a game's puzzle writes, collected in memory, for the baselines of the save
// benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "play/Game.h"

// Fields and groups of the game's puzzle as a saved file holds them before compression, with a blank
// 200 x 150 preview.
std::vector<std::uint8_t> SavedContent(const tolvi::Game& game);
