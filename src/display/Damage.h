// The damaged part of the play field: the rectangles that the next frame composes and presents, the
// rest of the back buffer being kept as the last frame left it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Rect.h"

namespace tolvi {

class Damage {
public:
    // At most this many rectangles are kept; more are merged into the one that grows least.
    static constexpr std::size_t MaxRects = 16;

    // A field of width x height, wholly damaged.
    void SetField(int width, int height);
    // Adds the part of r that lies on the field. Overlapping rectangles become their bounding box, and
    // rectangles that together cover most of the field become the whole field.
    void Add(const Rect& r);
    void AddAll();
    void Clear() { rects.clear(); }
    bool Empty() const { return rects.empty(); }
    // Whether the whole field is damaged, so that adding more changes nothing.
    bool Whole() const { return rects.size() == 1 && rects[0] == field; }
    // Whether any damaged pixel lies in r.
    bool Touches(const Rect& r) const;
    // Disjoint rectangles on the field, in no particular order.
    const std::vector<Rect>& Rects() const { return rects; }

private:
    std::vector<Rect> rects;
    Rect field;
};

}  // namespace tolvi
