// Fuzz target: decoding any bytes as a PNG ends in pixels of the size reported or in a clean failure.
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>

#include "picture_decode_fuzz.h"
#include "pictures/PngPicture.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzPictureDecode(data, size, DecodePngMemory);
}
