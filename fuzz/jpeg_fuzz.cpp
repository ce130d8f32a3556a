// Fuzz target: decoding any bytes as a JPEG ends in pixels of the size reported or in a clean failure.
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>

#include "picture_decode_fuzz.h"
#include "pictures/JpegPicture.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzPictureDecode(data, size, DecodeJpegMemory);
}
