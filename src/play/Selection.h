// Drawing of the rectangle selection.
#pragma once

#include "core/Image.h"
#include "play/PlayFrame.h"

namespace tolvi {

// Whether the field shows a rectangle: one being drawn or one holding selected groups.
bool SelectionShown();
// The pixels of the rectangle, outline included; empty when none is shown.
Rect SelectionArea();
// A tick turns the phase of the outline's blink over while a rectangle is shown.
void AdvanceSelectionBlink();
// Inside clip: the shaded rectangle with its outline in the colour of the last tick's phase and the
// selected groups above it; nothing outside selection mode.
void DrawSelection(Image* backBuffer, const Rect& clip);

}  // namespace tolvi
