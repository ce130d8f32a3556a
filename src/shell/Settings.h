// Web addresses and texts the program shows, kept in one place so they are easy to change.
#pragma once

#include "play/FinishAddresses.h"

namespace tolvi {

// The maker's web address: the link label's text until a puzzle gives its title.
inline constexpr const char* MakerAddress = "www.tolvi.example";

}  // namespace tolvi
