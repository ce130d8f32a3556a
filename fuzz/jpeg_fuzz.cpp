// Fuzz target: decoding any bytes as a JPEG ends in pixels of the size reported or in a clean failure.
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>

#include "pictures/JpegPicture.h"

// Pictures up to 2048 x 2048 keep every run quick; larger headers exercise the refusal.
constexpr std::int64_t fuzzMaxPixels = std::int64_t{2048} * 2048;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t width = -1, height = -1;
    const auto pixels = DecodeJpegMemory(data, size, width, height, fuzzMaxPixels);
    if (!pixels) {
        if (width != 0 || height != 0)
            __builtin_trap();
        return 0;
    }
    const std::int64_t count = std::int64_t{width} * height;
    if (width <= 0 || height <= 0 || count > fuzzMaxPixels)
        __builtin_trap();
    // Touch both ends, so a buffer smaller than reported shows under the address sanitizer.
    volatile std::uint16_t ends = static_cast<std::uint16_t>(pixels[0] ^ pixels[count - 1]);
    (void)ends;
    return 0;
}
