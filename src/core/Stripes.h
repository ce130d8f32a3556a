// A frame's layers drawn in horizontal stripes side by side on several processor cores. Every stripe gets
// the same layers in the same order over rows of its own, so the frame is the same pixels as drawn in
// one pass; the caller's thread draws a stripe too and returns when every stripe is done.
#pragma once

#include <functional>

namespace tolvi {

// At most this many stripes; fewer on a machine with fewer cores.
constexpr int MaxStripes = 4;

// How many stripes a frame is drawn in: the cores the program may use, at most MaxStripes.
int StripeCount();

// Calls draw(rowFrom, rowTo) for stripes that together cover the rows [0, height) once, at the same time.
// draw must only read what other stripes read and write only its own rows.
void DrawInStripes(int height, const std::function<void(int rowFrom, int rowTo)>& draw);

}  // namespace tolvi
