// The join flash: the seam between two groups that have just joined, shown white for one frame.
#pragma once

#include <cstdint>
#include <memory>

#include "display/Image.h"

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
    // Paints the armed seam white into the back buffer, once; a back buffer of another size than the
    // map cancels the flash.
    void DrawJoinFlash(Image* backBuffer);
    // For a frame between ticks: paints the seam again while the last tick's frame shows it, so that it
    // stays up for that tick's whole interval; an armed seam waits for the next tick. The state is kept.
    void RepeatJoinFlash(Image* backBuffer) const;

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

private:
    void PaintSeam(Image* backBuffer) const;
};
