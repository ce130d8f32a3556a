// Drawing of the rectangle selection.
#pragma once

#include "display/Image.h"
#include "play/PlayFrame.h"

// The shaded rectangle with its blinking outline and the selected groups above it; nothing outside
// selection mode. A tick's frame draws the outline in the colour of blinkPhase and turns the phase over;
// a frame between ticks keeps the colour the last tick drew.
void DrawSelection(Image* backBuffer, FrameKind kind);
