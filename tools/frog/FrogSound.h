// The frog video's sound: a quiet pond with water, crickets, the frog's croaks and the catch.
#pragma once

#include <cstdint>
#include <vector>

// The whole loop as 16-bit mono samples at `rate` per second; its end runs seamlessly into its start.
std::vector<std::int16_t> MakePondSound(int rate);
