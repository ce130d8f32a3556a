// The free-field layout: rows of boxes in the strips around the picture's place, then a second layer.
#include "play/FreeField.h"

#include <algorithm>

namespace tolvi {

namespace {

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

    // Finds room for a width x height box in this row or the rows after it, clear of the obstacles.
    bool Place(int width, int height, const std::vector<FieldRect>& obstacles, int gap, FieldRect& out) {
        const int along = Upright() ? height : width;
        const int across = Upright() ? width : height;
        if (along > Length())
            return false;
        int atU = u, atV = v, depth = rowDepth;
        while (atV + across <= Depth()) {
            if (atU + along <= Length()) {
                const FieldRect r = At(atU, atV, along, across);
                const auto hit =
                    std::find_if(obstacles.begin(), obstacles.end(), [&](const FieldRect& o) { return o.Overlaps(r); });
                if (hit == obstacles.end()) {
                    u = atU + along + gap;
                    v = atV;
                    rowDepth = std::max(depth, across);
                    out = r;
                    return true;
                }
                atU = AlongEnd(*hit) + gap;  // past the obstacle, which ends beyond atU as it overlaps
                continue;
            }
            atV += std::max(depth + gap, 1);  // the next row
            atU = 0;
            depth = 0;
        }
        return false;
    }
};

}  // namespace

std::vector<LayoutPlace> LayOutOnFreeField(int width, int height, const FieldRect& frame,
                                           const std::vector<FieldRect>& obstacles, const std::vector<LayoutBox>& boxes,
                                           int gap) {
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
    std::vector<LayoutPlace> places(boxes.size());
    std::vector<FieldRect> laid;  // the boxes laid on free room, in order
    std::vector<std::size_t> leftOver;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LayoutBox& box = boxes[i];
        FieldRect r;
        bool found = false;
        // The box's own strip first, then the others in their order.
        for (Strip& s : strips)
            if (s.band == box.band && (found = s.Place(box.width, box.height, obstacles, gap, r)))
                break;
        for (Strip& s : strips)
            if (!found && s.band != box.band)
                found = s.Place(box.width, box.height, obstacles, gap, r);
        if (found) {
            places[i] = {r.x0, r.y0, true};
            laid.push_back(r);
        } else {
            leftOver.push_back(i);
        }
    }
    // The rest lie over the boxes laid, one over each, where one is large enough to hide it.
    std::vector<bool> covered(laid.size(), false);
    for (std::size_t k = 0; k < leftOver.size() && !laid.empty(); ++k) {
        const LayoutBox& box = boxes[leftOver[k]];
        std::size_t under = laid.size();
        for (std::size_t j = 0; j < laid.size() && under == laid.size(); ++j)
            if (!covered[j] && laid[j].x1 - laid[j].x0 >= box.width && laid[j].y1 - laid[j].y0 >= box.height)
                under = j;
        for (std::size_t j = 0; j < laid.size() && under == laid.size(); ++j)
            if (!covered[j])
                under = j;
        if (under == laid.size())
            under = k % laid.size();  // every box is covered already
        covered[under] = true;
        places[leftOver[k]] = {laid[under].x0, laid[under].y0, true};
    }
    return places;
}

}  // namespace tolvi
