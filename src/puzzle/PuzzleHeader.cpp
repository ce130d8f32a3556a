// Reading and writing the puzzle header's byte image, field by field, little-endian.
#include "puzzle/PuzzleHeader.h"

#include "core/LittleEndian.h"

namespace tolvi {

// Cursor helpers over the image; callers have checked that all PuzzleHeaderSize bytes are there.
static std::uint32_t TakeU32(const std::uint8_t* bytes, std::size_t& at) {
    // The three one-byte flags leave the later numbers at offsets such as 39, 43 and 47, so a
    // value is assembled from its byte position, not read through a cast pointer.
    const std::uint32_t value = ReadLe32(bytes + at);
    at += 4;
    return value;
}

// The cast keeps the bit pattern: bytes FF FF FF FF come back as -1.
static std::int32_t TakeI32(const std::uint8_t* bytes, std::size_t& at) {
    return static_cast<std::int32_t>(TakeU32(bytes, at));
}

// N comes from the array itself, so the cursor moves by the full field however short the text is:
// 260 bytes for pictureName. No terminator is added.
template <std::size_t N>
static void TakeText(const std::uint8_t* bytes, std::size_t& at, char (&field)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        field[i] = static_cast<char>(bytes[at++]);
    }
}

static void PutU32(std::uint8_t* bytes, std::size_t& at, std::uint32_t value) {
    WriteLe32(bytes + at, value);
    at += 4;
}

static void PutI32(std::uint8_t* bytes, std::size_t& at, std::int32_t value) {
    PutU32(bytes, at, static_cast<std::uint32_t>(value));
}

// Writes the bytes after the terminator too, which keeps every later field at its fixed offset.
template <std::size_t N>
static void PutText(std::uint8_t* bytes, std::size_t& at, const char (&field)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        bytes[at++] = static_cast<std::uint8_t>(field[i]);
    }
}

bool ReadPuzzleHeader(std::span<const std::uint8_t> bytes, PuzzleHeader& header) {
    // Tested before the first assignment, so a failed read leaves the header as it was. Extra
    // bytes are ignored.
    if (bytes.size() < PuzzleHeaderSize) {
        return false;
    }
    const std::uint8_t* in = bytes.data();
    std::size_t at = 0;
    // The order of these calls is the format, as each one advances the cursor. Nine numbers of
    // four bytes bring it to 36.
    header.fieldWidth = TakeI32(in, at);
    header.fieldHeight = TakeI32(in, at);
    header.pictureWidth = TakeI32(in, at);
    header.pictureHeight = TakeI32(in, at);
    header.cols = TakeI32(in, at);
    header.rows = TakeI32(in, at);
    header.pieceCount = TakeI32(in, at);
    header.nodeVariation = TakeI32(in, at);
    header.knobVariation = TakeI32(in, at);
    // Flags are kept as raw bytes, so a value other than 0 or 1 survives a read and a write.
    header.soundOn = in[at++];
    header.rotationAllowed = in[at++];
    header.clockShown = in[at++];
    header.backgroundSolid = TakeU32(in, at);
    header.backgroundTiled = TakeU32(in, at);
    header.backgroundColour = TakeU32(in, at);
    // The texts run from 51 to 617 (6 + 260 + 40 + 260 bytes).
    TakeText(in, at, header.overlayType);
    TakeText(in, at, header.pictureName);
    TakeText(in, at, header.title);
    TakeText(in, at, header.backgroundName);
    // Four last numbers end at 617 + 16 = 633, exactly PuzzleHeaderSize.
    header.pictureLength = TakeU32(in, at);
    header.pictureOffset = TakeU32(in, at);
    header.backgroundLength = TakeU32(in, at);
    header.backgroundOffset = TakeU32(in, at);
    return true;
}

bool WritePuzzleHeader(const PuzzleHeader& header, std::span<std::uint8_t> out) {
    if (out.size() < PuzzleHeaderSize) {
        return false;
    }
    std::uint8_t* to = out.data();
    std::size_t at = 0;
    // Must keep the same order and widths as ReadPuzzleHeader; a field changed in one has to
    // change in the other.
    PutI32(to, at, header.fieldWidth);
    PutI32(to, at, header.fieldHeight);
    PutI32(to, at, header.pictureWidth);
    PutI32(to, at, header.pictureHeight);
    PutI32(to, at, header.cols);
    PutI32(to, at, header.rows);
    PutI32(to, at, header.pieceCount);
    PutI32(to, at, header.nodeVariation);
    PutI32(to, at, header.knobVariation);
    to[at++] = header.soundOn;
    to[at++] = header.rotationAllowed;
    to[at++] = header.clockShown;
    PutU32(to, at, header.backgroundSolid);
    PutU32(to, at, header.backgroundTiled);
    PutU32(to, at, header.backgroundColour);
    PutText(to, at, header.overlayType);
    PutText(to, at, header.pictureName);
    PutText(to, at, header.title);
    PutText(to, at, header.backgroundName);
    PutU32(to, at, header.pictureLength);
    PutU32(to, at, header.pictureOffset);
    PutU32(to, at, header.backgroundLength);
    PutU32(to, at, header.backgroundOffset);
    return true;
}

}  // namespace tolvi
