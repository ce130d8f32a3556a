// A group's shadow: its silhouette shifted right and down, minus its own area, at half brightness.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/PixelFormat.h"
#include "puzzle/Piece.h"

namespace tolvi {

int Piece::ShadowOffset(int total) const {
    if (total <= 0 || groupSize >= total)
        return 0;
    return ShadowMargin * (total - groupSize) / total;
}

Rect Piece::DrawnArea(int total, bool withShadow) const {
    Rect area;
    // The records are what is drawn, so they decide, not the head's box alone.
    for (const Piece* p = this; p; p = p->next.get())
        if (p->record)
            area = BoundingUnion(
                area, {p->record->x, p->record->y, p->record->x + p->record->width, p->record->y + p->record->height});
    const int d = withShadow ? ShadowOffset(total) : 0;
    if (d > 0)
        area = BoundingUnion(area, {boxX, boxY, boxX + boxWidth + d, boxY + boxHeight + d});
    return area;
}

void Piece::DrawShadow(Image* destination, Image* shadowMask, int total, const Rect& clip) const {
    std::vector<std::uint8_t> oversize;
    DrawShadow(destination, shadowMask, oversize, total, clip);
}

void Piece::DrawShadow(Image* destination, Image* shadowMask, std::vector<std::uint8_t>& oversize, int total,
                       const Rect& clip) const {
    if (!destination || !destination->bits || !record)
        return;
    const int d = ShadowOffset(total);
    // With no offset the group covers its whole silhouette and nothing is left to darken.
    if (d <= 0)
        return;
    const int w = boxWidth + d;
    const int h = boxHeight + d;
    if (w <= 0 || h <= 0 || !Overlaps(clip, {boxX, boxY, boxX + w, boxY + h}))
        return;
    const std::size_t size = static_cast<std::size_t>(w) * h;
    const std::size_t capacity =
        shadowMask && shadowMask->bits ? static_cast<std::size_t>(shadowMask->pitch) * shadowMask->height : 0;
    std::uint8_t* bytes = nullptr;
    if (size <= capacity) {
        bytes = shadowMask->bits;
    } else {
        // A group whose box has grown past the play field (a turned long group).
        if (oversize.size() < size)
            oversize.resize(size);
        bytes = oversize.data();
    }
    // The scratch is viewed at the group's size; the caller's mask record keeps its allocated size.
    Image mask;
    mask.bits = bytes;
    mask.width = w;
    mask.height = h;
    mask.pitch = w;
    std::memset(bytes, 0, size);
    RoutinesFor(record->rotation).buildShadowMask(*this, d, d, mask);

    // Keep only what the group itself does not cover: the byte d columns right and d rows down is the
    // group's own pixel. A forward pass reads those bytes before it reaches them.
    const std::size_t shift = static_cast<std::size_t>(d) * (w + 1);
    for (std::size_t i = 0; i + shift < size; ++i)
        if (bytes[i + shift] != 0)
            bytes[i] = 0;

    const Rect shown = Intersection(clip, WholeOf(destination->width, destination->height));
    const int x0 = std::max(0, shown.x0 - boxX);
    const int y0 = std::max(0, shown.y0 - boxY);
    const int x1 = std::min(w, shown.x1 - boxX);
    const int y1 = std::min(h, shown.y1 - boxY);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* m = bytes + static_cast<std::size_t>(y) * w + x0;
        std::uint16_t* row = destination->Row16(boxY + y) + boxX + x0;
        for (int i = 0; i < x1 - x0; ++i)
            if (m[i] != 0)
                row[i] = Halve(row[i]);
    }
}

}  // namespace tolvi
