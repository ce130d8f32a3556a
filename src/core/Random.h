// The program's single random generator: state x 214013 + 2531011, results 0..32767.
#pragma once

#include <cstdint>

namespace tolvi {

// Seeds the generator (once at start, with the time in seconds).
void SeedRandom(std::uint32_t seed);
// Advances the state and returns (state >> 16) & 0x7FFF.
int Random();
// The generator's state, so that a side computation (a preview's cut) can put it back afterwards.
std::uint32_t RandomState();

}  // namespace tolvi
