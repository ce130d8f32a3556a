// Fuzz target: any 633 leading bytes read as a puzzle header must write back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "puzzle/PuzzleHeader.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PuzzleHeader header;
    const bool read = ReadPuzzleHeader(std::span(data, size), header);
    if (read != (size >= PuzzleHeaderSize)) {
        std::abort();
    }
    if (!read) {
        return 0;
    }
    // The accessors must stay inside their arrays whatever the bytes are.
    if (header.OverlayType().size() > sizeof header.overlayType ||
        header.PictureName().size() > sizeof header.pictureName || header.Title().size() > sizeof header.title ||
        header.BackgroundName().size() > sizeof header.backgroundName) {
        std::abort();
    }
    std::uint8_t image[PuzzleHeaderSize];
    if (!WritePuzzleHeader(header, image) || std::memcmp(image, data, PuzzleHeaderSize) != 0) {
        std::abort();
    }
    return 0;
}
