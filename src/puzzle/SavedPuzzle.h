// The saved puzzle's content as the reader finds it: every field checked before any of it is used, so
// that nothing of the running game changes until a whole file has been read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"
#include "core/PathLimit.h"
#include "puzzle/JoinTolerance.h"

namespace tolvi {

class ByteWriter;
class Piece;
class PuzzleStream;

// The longest picture path a file may name: any path the game keeps.
constexpr std::size_t MaxSavedPathLength = maxPathBytes - 1;
// The message (and its caption) for every file that cannot be restored or previewed.

// The fields before the groups that the browser shows: picture path, preview and grid size.
struct SavedPreview {
    std::string picturePath;
    std::int32_t width = 0;  // preview size as stored; the pixels are pitch x height bytes of RGB565
    std::int32_t height = 0;
    std::int32_t pitch = 0;
    std::vector<std::uint8_t> pixels;
    std::int32_t cols = 0;
    std::int32_t rows = 0;
};

struct SavedGroup {
    float x = 0;  // the head's position as fractions of the play field it was saved from
    float y = 0;
    std::int32_t rotation = 0;  // 0..3
    std::unique_ptr<Piece> head;  // the chain in its stored order; groupSize set on the head, no masks
};

struct SavedPuzzle {
    SavedPreview preview;
    bool rotationAllowed = false;
    bool clockShown = false;
    std::int32_t joinTolerance = DefaultJoinTolerance;  // the game's own for a file that names none
    std::uint64_t elapsedMs = 0;
    std::vector<SavedGroup> groups;  // top-most first
    std::vector<Piece*> byIndex;  // every piece by its grid index; the groups own them
};

// Reads the fields up to the grid size. False when the stream fails or a field is out of bounds: a
// path over MaxSavedPathLength, a preview size no writer makes, a grid without pieces or too large.
bool ReadSavedPreview(PuzzleStream& stream, SavedPreview& preview);
// Reads a whole saved puzzle. Nothing when anything is short, damaged or inconsistent: no groups or
// more than the grid holds, an index outside the grid or seen twice, a piece never seen, a group size
// unlike its chain, a rotation outside 0..3, a position that is not a plausible fraction, a side whose
// neighbour is outside the grid or whose kind is not -1, 0 or +1.
std::optional<SavedPuzzle> ReadSavedPuzzle(const std::string& path);

// Writes the fields before the groups; the groups follow through each head's Save. The preview must be
// a 16-bit image. The join tolerance (1..255) goes into the turning field's spare bytes, marked, which
// other readers never look at. Returns what the writer returned.
bool WriteSavedStart(ByteWriter& writer, const std::string& picturePath, const Image& preview, std::int32_t cols,
                     std::int32_t rows, bool rotationAllowed, bool clockShown, std::uint64_t elapsedMs,
                     std::int32_t groupCount, std::int32_t joinTolerance = DefaultJoinTolerance);

}  // namespace tolvi
