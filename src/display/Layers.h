// The layers of a frame under its top group: the ground (the background and what lies on it), then every
// other group from the bottom up, drawn in stripes side by side.
#pragma once

#include <functional>
#include <memory>

#include "core/Image.h"
#include "platform/Rect.h"

namespace tolvi {

class Piece;
class StripeWorkers;

// For the destination pixels inside clip: ground(area) lays a stripe's part of them; then groups[count - 1]
// down to groups[0] (null entries skipped) are drawn over it from the picture. A small clip, or any
// without workers, is drawn in one stripe on the caller's thread.
void DrawLayers(Image* destination, const Image* picture, const Piece* const* groups, int count, const Rect& clip,
                const std::function<void(const Rect& area)>& ground, StripeWorkers* workers);
void DrawLayers(Image* destination, const Image* picture, const std::unique_ptr<Piece>* groups, int count,
                const Rect& clip, const std::function<void(const Rect& area)>& ground, StripeWorkers* workers);

}  // namespace tolvi
