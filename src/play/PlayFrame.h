// One frame of the play field: what the timer advances, then the damaged part of the field composed in
// the display's back buffer and presented; the rest of the back buffer is kept.
#pragma once

#include <cstdint>
#include <span>

#include "core/Image.h"
#include "platform/Rect.h"

namespace tolvi {

struct Game;

// A one-pixel outline with corners (x0, y0) and (x1, y1), inclusive, in any order; each of its four lines
// is left out when it lies outside the image and clipped to the image and to clip otherwise.
void DrawFrameRect(Image* image, int x0, int y0, int x1, int y1, std::uint16_t colour, const Rect& clip = Everywhere);
// What a frame is drawn for. A tick's frame advances everything the timer paces: the clock, the top
// group's step, a moving picture's frame, the selection outline's blink and the join flash. A frame
// between ticks shows the play as it is now with none of them advanced: the picture's current frame, the
// outline in the colour of the last tick and the seam only while the last tick shows it.
enum class FrameKind { Tick, InBetween };

// What lies under the groups: the background, and during play the outline of the picture's place.
enum class Ground { Background, WithPictureOutline };
// The ground inside clip.
void PaintGround(const Game& game, Image* backBuffer, Ground ground, const Rect& clip);
// Brings pictureImage up to date: a picture not drawn since the puzzle, its size or its picture changed is
// drawn and damages the whole field; for a tick a moving picture's next frame is drawn and damages the
// pieces cut from what changed in it. A still picture is drawn once.
void AdvancePicture(Game& game, FrameKind kind);
// Inside clip: the ground and every group bottom to top from pictureImage, the preview above all but the
// top group, the top group with its shadow (none while assembling), and the join flash the last tick shows.
void DrawPlayField(Game& game, Image* backBuffer, Ground ground, const Rect& clip);
// Inside each of the rectangles: the play field and the selection during play, else the ground; then,
// above everything, the magnifier wherever a rectangle reaches what it reads or covers.
void ComposeFrame(Game& game, Image* backBuffer, std::span<const Rect> rects);
// The whole frame: for a tick the clock and the top group's step (its flight, or the finished picture's
// snap onto the outline of the picture's place), then what changed since the last frame composed and
// presented. Nothing is composed or presented when nothing changed.
void DrawFrame(Game& game, FrameKind kind);

}  // namespace tolvi
