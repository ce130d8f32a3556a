// A rectangle of pixels given by its edges: the columns [x0, x1) and the rows [y0, y1).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tolvi {

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    std::int64_t Area() const { return Empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Every pixel of any image: what a drawing call limited to a rectangle draws when it is not limited.
constexpr Rect Everywhere{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2,
                          std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2};

// The pixels both rectangles hold; empty (not necessarily all zero) when they share none.
inline Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect BoundingUnion(const Rect& a, const Rect& b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

inline bool Overlaps(const Rect& a, const Rect& b) { return !Intersection(a, b).Empty(); }

// The rectangle of an image of width x height: all its pixels.
inline Rect WholeOf(int width, int height) { return {0, 0, width, height}; }

}  // namespace tolvi
