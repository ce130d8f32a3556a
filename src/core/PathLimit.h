// The longest file path the game keeps: Linux's own limit.
#pragma once

#include <cstddef>

namespace tolvi {

constexpr std::size_t maxPathBytes = 4096;  // with the terminating zero, as PATH_MAX counts it

}  // namespace tolvi
