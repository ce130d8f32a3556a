// Damaged rectangles: kept few and disjoint, so that no pixel is composed or presented twice.
#include "display/Damage.h"

namespace tolvi {

void Damage::SetField(int width, int height) {
    field = WholeOf(width, height);
    AddAll();
}

void Damage::AddAll() {
    rects.clear();
    if (!field.Empty())
        rects.push_back(field);
}

void Damage::Add(const Rect& r) {
    Rect added = Intersection(r, field);
    if (added.Empty())
        return;
    // Merging can make the box overlap rectangles it missed before: look again until none is left.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (Overlaps(rects[i], added)) {
                added = BoundingUnion(added, rects[i]);
                rects[i] = rects.back();
                rects.pop_back();
                merged = true;
                break;
            }
        if (!merged && rects.size() >= MaxRects) {
            std::size_t best = 0;
            std::int64_t growth = -1;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const std::int64_t g = BoundingUnion(added, rects[i]).Area() - rects[i].Area() - added.Area();
                if (growth < 0 || g < growth)
                    best = i, growth = g;
            }
            added = BoundingUnion(added, rects[best]);
            rects[best] = rects.back();
            rects.pop_back();
            merged = true;
        }
    }
    rects.push_back(added);
    std::int64_t total = 0;
    for (const Rect& k : rects)
        total += k.Area();
    // Past two thirds of the field, one rectangle is cheaper than many row starts.
    if (3 * total > 2 * field.Area())
        AddAll();
}

bool Damage::Touches(const Rect& r) const {
    for (const Rect& k : rects)
        if (Overlaps(k, r))
            return true;
    return false;
}

}  // namespace tolvi
