// The layers of a frame under its top group: the ground (the background and what lies on it), then every
// other group from the bottom up, drawn in stripes side by side.
#pragma once

#include <functional>

#include "display/Image.h"

class Piece;

// ground(rowFrom, rowTo) lays the rows of a stripe; then groups[count - 1] down to groups[0] (null entries
// skipped) are drawn over them from the picture.
void DrawLayers(Image* destination, const Image* picture, const Piece* const* groups, int count,
                const std::function<void(int rowFrom, int rowTo)>& ground);
