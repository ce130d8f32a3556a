// The join flash: the seam between two groups that have just joined, shown white for one frame.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Image.h"
#include "platform/Rect.h"

namespace tolvi {

class Piece;

class JoinFlash {
public:
    // Idle state after construction and after a field-size change.
    static constexpr std::int32_t Idle = 0;
    // Nothing to show: the seam has been shown, or the join left none inside the field.
    static constexpr std::int32_t Shown = 1;
    // A seam waits for the next frame.
    static constexpr std::int32_t Armed = 10;

    // Marks where the outlines of groups a and b meet inside the overlap of their boxes, on a map of
    // the field's size (fieldWidth x fieldHeight, reallocated only when that size changes).
    void ArmJoinFlash(int fieldWidth, int fieldHeight, const Piece* a, const Piece* b);
    // A tick: the armed seam is shown for this tick's whole interval, once; a field of another size
    // than the map cancels the flash. Whatever was shown before goes.
    void AdvanceJoinFlash(int fieldWidth, int fieldHeight);
    // Paints the seam the last tick showed white into the back buffer, inside clip; an armed seam waits
    // for the next tick.
    void PaintJoinFlash(Image* backBuffer, const Rect& clip) const;
    // The pixels the shown seam may cover; empty while none is shown.
    Rect SeamArea() const;

    std::int32_t mapWidth = 0;
    std::int32_t mapHeight = 0;
    std::int32_t left = 0;  // the rectangle to test, inclusive, play-field pixels
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    // One byte per field pixel: bit 0 the outline of group a, bit 1 that of group b.
    std::unique_ptr<std::uint8_t[]> map;
    std::int32_t state = Idle;
    // The last tick's frame painted the seam. Cleared by arming: the map then holds the next seam.
    bool onScreen = false;
    // Counts the armings, so that a new seam in the old one's place is told from it.
    std::uint32_t armings = 0;
};

}  // namespace tolvi
