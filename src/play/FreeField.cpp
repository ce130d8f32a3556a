// The free-field layout: rows of boxes in the strips around the picture's place, then stacks over them.
#include "play/FreeField.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace tolvi {

namespace {

// The first of the rectangles that overlaps r; null when none does.
const FieldRect* FirstHit(const std::vector<FieldRect>& rects, const FieldRect& r) {
    const auto hit = std::find_if(rects.begin(), rects.end(), [&](const FieldRect& o) { return o.Overlaps(r); });
    return hit == rects.end() ? nullptr : &*hit;
}

// Where a box of `size` starts on one axis of an area from lo to hi: near `at` and inside the area where
// it fits, else against the area's side that is the field's edge (hi when `edgeHigh`).
int KeepWithin(int at, int size, int lo, int hi, bool edgeHigh) {
    if (size <= hi - lo)
        return std::clamp(at, lo, hi - size);
    return edgeHigh ? hi - size : lo;
}

// One strip, filled in rows ("shelves") parallel to the field's edge: u runs along the edge, v away
// from it, so that the first row lies against the edge.
struct Strip {
    Band band;
    FieldRect area;
    int u = 0;  // where the next box of the current row starts
    int v = 0;  // the current row's distance from the edge
    int rowDepth = 0;  // the deepest box of the current row so far

    bool Upright() const { return band == Band::Left || band == Band::Right; }  // rows run up and down
    int Length() const { return Upright() ? area.y1 - area.y0 : area.x1 - area.x0; }
    int Depth() const { return Upright() ? area.x1 - area.x0 : area.y1 - area.y0; }
    int Along(int width, int height) const { return Upright() ? height : width; }
    int Across(int width, int height) const { return Upright() ? width : height; }
    // The field rectangle of a box `along` long and `across` deep at (u, v).
    FieldRect At(int atU, int atV, int along, int across) const {
        switch (band) {
        case Band::Bottom: return {area.x0 + atU, area.y1 - atV - across, area.x0 + atU + along, area.y1 - atV};
        case Band::Left: return {area.x0 + atV, area.y0 + atU, area.x0 + atV + across, area.y0 + atU + along};
        case Band::Right: return {area.x1 - atV - across, area.y0 + atU, area.x1 - atV, area.y0 + atU + along};
        default: return {area.x0 + atU, area.y0 + atV, area.x0 + atU + along, area.y0 + atV + across};
        }
    }
    // How far along the strip an obstacle ends.
    int AlongEnd(const FieldRect& r) const { return Upright() ? r.y1 - area.y0 : r.x1 - area.x0; }
    // Whether a box too deep for the strip may still lie in its first row, reaching over the frame: the
    // strip holds at least half of it, so that it lies more on the free field than on the frame.
    bool MayReach(int width, int height) const {
        const int across = Across(width, height);
        return band != Band::Inside && across > Depth() && across <= 2 * Depth() && v == 0;
    }
    // The rectangle a width x height box takes when it goes over `under`, a box laid in this strip.
    FieldRect Over(const FieldRect& under, int width, int height) const {
        const int x = KeepWithin(under.x0, width, area.x0, area.x1, band == Band::Right);
        const int y = KeepWithin(under.y0, height, area.y0, area.y1, band == Band::Bottom);
        return {x, y, x + width, y + height};
    }

    // Finds room for a width x height box in this row or the rows after it where nothing `hit` names
    // lies; `reach` lets a box deeper than the strip take the first row (see MayReach).
    template <typename Hit>
    bool Place(int width, int height, int gap, bool reach, Hit hit, FieldRect& out) {
        const int along = Along(width, height);
        const int across = Across(width, height);
        if (along > Length() || (across > Depth() && !(reach && MayReach(width, height))))
            return false;
        int atU = u, atV = v, depth = rowDepth;
        while (atV + across <= Depth() || (reach && atV == 0)) {
            if (atU + along <= Length()) {
                const FieldRect r = At(atU, atV, along, across);
                if (const FieldRect* h = hit(r)) {
                    atU = AlongEnd(*h) + gap;  // past the obstacle, which ends beyond atU as it overlaps
                    continue;
                }
                u = atU + along + gap;
                v = atV;
                rowDepth = std::max(depth, across);
                out = r;
                return true;
            }
            if (reach)
                return false;  // only the first row may reach over the frame
            atV += std::max(depth + gap, 1);  // the next row
            atU = 0;
            depth = 0;
        }
        return false;
    }
};

// A box laid on free room: its rectangle, the strip it lies in and how many boxes lie over it.
struct Laid {
    FieldRect rect;
    std::size_t strip = 0;
    int covered = 0;
};

}  // namespace

std::vector<LayoutPlace> LayOutOnFreeField(int width, int height, const FieldRect& frame,
                                           const std::vector<FieldRect>& obstacles, const std::vector<LayoutBox>& boxes,
                                           int gap, Overflow overflow) {
    // The picture's place, kept clear by the gap, cut to the field.
    const int fx0 = std::clamp(frame.x0 - gap, 0, width), fx1 = std::clamp(frame.x1 + gap, 0, width);
    const int fy0 = std::clamp(frame.y0 - gap, 0, height), fy1 = std::clamp(frame.y1 + gap, 0, height);
    Strip strips[] = {
        {Band::Top, {0, 0, width, fy0}},
        {Band::Bottom, {0, fy1, width, height}},
        {Band::Left, {0, fy0, fx0, fy1}},
        {Band::Right, {fx1, fy0, width, fy1}},
        {Band::Inside,
         {std::clamp(frame.x0, 0, width), std::clamp(frame.y0, 0, height), std::clamp(frame.x1, 0, width),
          std::clamp(frame.y1, 0, height)}},
    };
    constexpr std::size_t FreeStrips = 4;  // the strips before Inside
    std::vector<LayoutPlace> places(boxes.size());
    std::vector<Laid> laid;  // the boxes laid on free room, in order
    std::vector<FieldRect> laidRects;
    std::vector<FieldRect> reaching;  // those of them that reach out of their strip
    const auto clearOfReaching = [&](const FieldRect& r) {
        const FieldRect* h = FirstHit(obstacles, r);
        return h ? h : FirstHit(reaching, r);
    };
    const auto clearOfAll = [&](const FieldRect& r) {
        const FieldRect* h = FirstHit(obstacles, r);
        return h ? h : FirstHit(laidRects, r);
    };
    const auto lay = [&](std::size_t i, std::size_t strip, const FieldRect& r) {
        places[i] = {r.x0, r.y0, true};
        laid.push_back({r, strip});
        laidRects.push_back(r);
    };

    std::vector<std::size_t> leftOver;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LayoutBox& box = boxes[i];
        FieldRect r;
        std::size_t found = FreeStrips;
        // The box's own strip first, then the others in their order.
        for (std::size_t s = 0; s < FreeStrips && found == FreeStrips; ++s)
            if (strips[s].band == box.band && strips[s].Place(box.width, box.height, gap, false, clearOfReaching, r))
                found = s;
        for (std::size_t s = 0; s < FreeStrips && found == FreeStrips; ++s)
            if (strips[s].band != box.band && strips[s].Place(box.width, box.height, gap, false, clearOfReaching, r))
                found = s;
        if (found == FreeStrips) {
            // Too deep for every strip with room: the one it reaches out of least, clear of all laid so far.
            std::size_t order[FreeStrips] = {0, 1, 2, 3};
            std::stable_sort(std::begin(order), std::end(order), [&](std::size_t a, std::size_t b) {
                return strips[a].Across(box.width, box.height) - strips[a].Depth() <
                       strips[b].Across(box.width, box.height) - strips[b].Depth();
            });
            for (const std::size_t s : order)
                if (found == FreeStrips && strips[s].Place(box.width, box.height, gap, true, clearOfAll, r)) {
                    found = s;
                    reaching.push_back(r);
                }
        }
        if (found != FreeStrips)
            lay(i, found, r);
        else
            leftOver.push_back(i);
    }
    // The rest go over the boxes laid: the least covered first, of the box's own strip, large enough to
    // hide it; each stays in the strip of the one it covers, off the frame but for what a box too deep
    // for its strip must reach over it, and clear of the obstacles. The search goes round from the box
    // after the last one covered and ends at the first that is all of these, so that like boxes cost one
    // step each.
    std::vector<int> atLevel(1, static_cast<int>(laid.size()));  // how many laid boxes have n over them
    int level = 0;  // the fewest over any
    std::size_t next = 0;
    // Stacks box i over a box laid in the frame (inFrame) or on the free field; false when none takes it.
    const auto stack = [&](std::size_t i, bool inFrame) {
        const LayoutBox& box = boxes[i];
        std::size_t under = laid.size();
        std::tuple<int, bool, bool> best;
        FieldRect bestRect;
        for (std::size_t step = 0; step < laid.size(); ++step) {
            const std::size_t j = (next + step) % laid.size();
            const Strip& s = strips[laid[j].strip];
            if ((s.band == Band::Inside) != inFrame)
                continue;
            const bool fits = inFrame || s.Across(box.width, box.height) <= 2 * s.Depth();
            // Where the frame may take them, no stack on the free field grows deeper than two.
            if (!fits || s.Along(box.width, box.height) > s.Length() ||
                (!inFrame && overflow == Overflow::FrameWhenFull && laid[j].covered > 0))
                continue;
            const FieldRect& r = laid[j].rect;
            const std::tuple<int, bool, bool> key{laid[j].covered, box.band != Band::Any && s.band != box.band,
                                                  r.x1 - r.x0 < box.width || r.y1 - r.y0 < box.height};
            if (under != laid.size() && !(key < best))
                continue;
            const FieldRect over = s.Over(r, box.width, box.height);
            if (FirstHit(obstacles, over))
                continue;
            under = j;
            best = key;
            bestRect = over;
            if (key == std::tuple<int, bool, bool>{level, false, false})
                break;  // none can be better
        }
        if (under == laid.size())
            return false;
        const int covered = ++laid[under].covered;
        if (static_cast<std::size_t>(covered) == atLevel.size())
            atLevel.push_back(0);
        --atLevel[static_cast<std::size_t>(covered) - 1];
        ++atLevel[static_cast<std::size_t>(covered)];
        while (atLevel[static_cast<std::size_t>(level)] == 0)
            ++level;
        next = (under + 1) % laid.size();
        places[i] = {bestRect.x0, bestRect.y0, true};
        return true;
    };
    std::vector<std::size_t> unplaced;
    for (const std::size_t i : leftOver)
        if (!stack(i, false))
            unplaced.push_back(i);
    if (overflow != Overflow::FrameWhenFull)
        return places;  // what no box laid can take clear of the obstacles stays where it is
    // The rest into the picture's place, side by side while there is room there, then stacked in it.
    std::vector<std::size_t> still;
    for (const std::size_t i : unplaced) {
        FieldRect r;
        if (strips[FreeStrips].Place(boxes[i].width, boxes[i].height, gap, false, clearOfReaching, r)) {
            lay(i, FreeStrips, r);
            ++atLevel[0];
            level = 0;
        } else {
            still.push_back(i);
        }
    }
    for (const std::size_t i : still)
        stack(i, true);
    return places;
}

}  // namespace tolvi
