// One frame of the play field, composed in the display's back buffer and presented.
#pragma once

#include <cstdint>

#include "display/Image.h"

// A one-pixel outline with corners (x0, y0) and (x1, y1), inclusive, in any order; each of its four lines
// is left out when it lies outside the image and clipped to the image otherwise.
void DrawFrameRect(Image* image, int x0, int y0, int x1, int y1, std::uint16_t colour);
// The picture's current frame into pictureImage, then every group bottom to top, the preview above all
// but the top group, the top group with its shadow (none while assembling), and the join flash.
void DrawPlayField(Image* backBuffer);
// The whole frame of a timer tick: background, the outline of the picture's place, the top group's step
// (its flight, or the finished picture's snap onto that outline), the play field, the selection and, above
// everything, the magnifier.
void DrawFrame();
