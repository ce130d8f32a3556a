// One frame of the play field, composed in the display's back buffer and presented.
#pragma once

#include <cstdint>
#include <limits>

#include "display/Image.h"

// A one-pixel outline with corners (x0, y0) and (x1, y1), inclusive, in any order; each of its four lines
// is left out when it lies outside the image and clipped to the image otherwise. rowFrom and rowTo limit
// it to those rows.
void DrawFrameRect(Image* image, int x0, int y0, int x1, int y1, std::uint16_t colour, int rowFrom = 0,
                   int rowTo = std::numeric_limits<int>::max());
// What a frame is drawn for. A tick's frame advances everything the timer paces: the clock, the top
// group's step, the picture's frame, the selection outline's blink and the join flash. A frame between
// ticks shows the play as it is now with none of them advanced: the picture's current frame, the outline
// in the colour of the last tick and the seam only while the last tick shows it.
enum class FrameKind { Tick, InBetween };

// What lies under the groups: the background, and during play the outline of the picture's place.
enum class Ground { Background, WithPictureOutline };
// The ground's rows [rowFrom, rowTo).
void PaintGround(Image* backBuffer, Ground ground, int rowFrom, int rowTo);
// For a tick the picture's next frame into pictureImage; then the ground and every group bottom to top
// from pictureImage, the preview above all but the top group, the top group with its shadow (none while
// assembling), and the join flash.
void DrawPlayField(Image* backBuffer, FrameKind kind, Ground ground);
// The whole frame: for a tick the top group's step (its flight, or the finished picture's snap onto the
// outline of the picture's place), then the background, that outline, the play field, the selection and,
// above everything, the magnifier; presented.
void DrawFrame(FrameKind kind);
