// The content a save of the running puzzle writes, collected in memory, for the baselines of the save
// benchmarks.
#pragma once

#include <cstdint>
#include <vector>

// Fields and groups of the current puzzle as a saved file holds them before compression, with a blank
// 200 x 150 preview.
std::vector<std::uint8_t> SavedContent();
