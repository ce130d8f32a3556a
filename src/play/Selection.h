// Drawing of the rectangle selection.
#pragma once

#include "display/Image.h"

// The shaded rectangle with its blinking outline and the selected groups above it; nothing outside
// selection mode.
void DrawSelection(Image* backBuffer);
