// The frog video's picture, frame by frame.
#pragma once

#include "Canvas.h"

// Draws frame `frame` (0 .. LoopFrames - 1) of the loop over the whole 640 x 480 canvas.
void DrawFrogScene(Canvas& canvas, int frame);
