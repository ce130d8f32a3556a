// The two metafile players behind PlayMetafile; each draws into an RGB565 image already filled white.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvi {

bool PlayWindowsMetafile(const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width, int height,
                         int pitch);
bool PlayEnhancedMetafile(const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width, int height,
                          int pitch);

}  // namespace tolvi
