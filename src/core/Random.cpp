// The random generator's step (linear congruential, as every cut and deal relies on).
#include "core/Random.h"

namespace tolvi {

int Random::Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace tolvi
