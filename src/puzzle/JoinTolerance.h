// How far from its place a group may be dropped and still join, in pixels on each axis.
#pragma once

#include <cstdint>

namespace tolvi {

constexpr std::int32_t DefaultJoinTolerance = 2;  // the game's own rule
constexpr std::int32_t EasyJoinTolerance = 8;  // the player's easy choice

}  // namespace tolvi
