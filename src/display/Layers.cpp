#include "display/Layers.h"

#include <algorithm>
#include <vector>

#include "display/Piece.h"
#include "display/Stripes.h"

namespace {

// The rows a group's pieces cover, [top, bottom); empty when top >= bottom. The records are what is
// drawn, so they decide, not the head's box.
struct RowSpan {
    int top = 0, bottom = 0;
};

RowSpan RowsOf(const Piece* group) {
    RowSpan span;
    bool any = false;
    for (const Piece* p = group; p; p = p->next.get()) {
        if (!p->record) continue;
        const int top = p->record->y, bottom = p->record->y + p->record->height;
        span = any ? RowSpan{std::min(span.top, top), std::max(span.bottom, bottom)} : RowSpan{top, bottom};
        any = true;
    }
    return span;
}

}  // namespace

void DrawLayers(Image* destination, const Image* picture, const Piece* const* groups, int count,
                const std::function<void(int rowFrom, int rowTo)>& ground) {
    if (!destination || !destination->bits || destination->height <= 0) return;
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    // Each group's piece and record are asked for from memory a few groups ahead: a frame of many small
    // groups otherwise waits on every pointer in turn.
    std::vector<RowSpan> spans(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 < n) __builtin_prefetch(groups[i + 2]);
        if (i + 1 < n && groups[i + 1]) __builtin_prefetch(groups[i + 1]->record.get());
        spans[i] = RowsOf(groups[i]);
    }
    DrawInStripes(destination->height, [&](int rowFrom, int rowTo) {
        ground(rowFrom, rowTo);
        // The stripe's groups, bottom first.
        std::vector<const Piece*> own;
        own.reserve(n);
        for (std::size_t i = n; i-- > 0;)
            if (groups[i] && spans[i].top < rowTo && spans[i].bottom > rowFrom) own.push_back(groups[i]);
        for (std::size_t k = 0; k < own.size(); ++k) {
            if (k + 1 < own.size() && own[k + 1]->record) {
                const MaskTiles& tiles = own[k + 1]->record->tiles;
                __builtin_prefetch(tiles.tiles.data());
                __builtin_prefetch(tiles.codes.data());
            }
            own[k]->DrawRows(destination, picture, rowFrom, rowTo);
        }
    });
}
