// A random generator of the kind every cut and deal relies on: state x 214013 + 2531011, results 0..32767.
#pragma once

#include <cstdint>

namespace tolvi {

class Random {
public:
    // Sets the state (the game does once at start, with the time in seconds).
    void Seed(std::uint32_t seed) { state = seed; }
    // Advances the state and returns (state >> 16) & 0x7FFF.
    int Next();
    int operator()() { return Next(); }
    // The state, so that a caller can tell whether anything drew from the generator.
    std::uint32_t State() const { return state; }

private:
    std::uint32_t state = 1;
};

}  // namespace tolvi
