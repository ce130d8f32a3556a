// Rectangle selection: taking the groups mostly inside out of the stacking order, putting them back on
// top, and drawing the rectangle.
#pragma once

#include "core/Image.h"
#include "play/PlayFrame.h"

namespace tolvi {

class Puzzle;
struct Game;

// Takes the groups lying mostly inside selectionRect out of groupOrder into selection.
void SelectInRect(Game& game);
// Puts the selected groups back on top of all others and ends selection mode.
void ReleaseSelection(Game& game);

// Whether the field shows a rectangle: one being drawn or one holding selected groups.
bool SelectionShown(const Puzzle& puzzle);
// The pixels of the rectangle, outline included; empty when none is shown.
Rect SelectionArea(const Puzzle& puzzle);
// A tick turns the phase of the outline's blink over while a rectangle is shown.
void AdvanceSelectionBlink(Game& game);
// Inside clip: the shaded rectangle with its outline in the colour of the last tick's phase and the
// selected groups above it; nothing outside selection mode.
void DrawSelection(Game& game, Image* backBuffer, const Rect& clip);

}  // namespace tolvi
