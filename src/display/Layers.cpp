// The layers under the top group inside a clip: the ground, then the groups that reach into it, in stripes.
#include "display/Layers.h"

#include <algorithm>
#include <vector>

#include "core/Stripes.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// Below this many pixels (half a 1920 x 1080 field) a clip is drawn on the caller's thread alone: the
// other threads would look for more work for a while after it, which costs more than they save on a
// small field or a frame of a few pieces.
constexpr std::int64_t SharedArea = 1024 * 1024;

// The pixels a group's pieces cover; empty for a group without records. The records are what is drawn,
// so they decide, not the head's box.
Rect AreaOf(const Piece* group) { return group ? group->DrawnArea(0, false) : Rect{}; }

const Piece* Raw(const Piece* group) { return group; }
const Piece* Raw(const std::unique_ptr<Piece>& group) { return group.get(); }

// DrawLayers over plain or owning pointers to the groups.
template <typename GroupPointer>
void DrawGroupLayers(Image* destination, const Image* picture, const GroupPointer* groups, int count, const Rect& clip,
                     const std::function<void(const Rect& area)>& ground, StripeWorkers* workers) {
    if (!destination || !destination->bits || destination->height <= 0)
        return;
    const Rect field = Intersection(clip, WholeOf(destination->width, destination->height));
    if (field.Empty())
        return;
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    // Each group's piece and record are asked for from memory a few groups ahead: a frame of many small
    // groups otherwise waits on every pointer in turn. Groups outside the clip are left out at once.
    std::vector<const Piece*> inside;
    std::vector<Rect> areas;
    inside.reserve(n);
    areas.reserve(n);
    for (std::size_t i = n; i-- > 0;) {
        if (i >= 8)
            __builtin_prefetch(Raw(groups[i - 8]));
        if (i >= 4 && groups[i - 4])
            __builtin_prefetch(groups[i - 4]->record.get());
        const Piece* group = Raw(groups[i]);
        const Rect area = AreaOf(group);
        if (!Overlaps(area, field))
            continue;
        inside.push_back(group);
        areas.push_back(area);
    }
    const auto drawStripe = [&](int rowFrom, int rowTo) {
        const Rect stripe{field.x0, field.y0 + rowFrom, field.x1, field.y0 + rowTo};
        ground(stripe);
        // The stripe's groups, bottom first.
        std::vector<const Piece*> own;
        own.reserve(inside.size());
        for (std::size_t i = 0; i < inside.size(); ++i)
            if (Overlaps(areas[i], stripe))
                own.push_back(inside[i]);
        // Asked for in steps, each one the address the step before brought in: the piece, its record,
        // then the record's mask squares.
        for (std::size_t k = 0; k < own.size(); ++k) {
            if (k + 8 < own.size())
                __builtin_prefetch(own[k + 8]);
            if (k + 4 < own.size() && own[k + 4]->record) {
                const PieceRecord* record = own[k + 4]->record.get();
                __builtin_prefetch(record);
                __builtin_prefetch(&record->tiles.codes);  // may lie on the record's next line
            }
            if (k + 2 < own.size() && own[k + 2]->record) {
                const MaskTiles& tiles = own[k + 2]->record->tiles;
                __builtin_prefetch(tiles.tiles.data());
                __builtin_prefetch(tiles.codes.data());
            }
            own[k]->DrawIn(destination, picture, stripe);
        }
    };
    const int rows = field.y1 - field.y0;
    if (field.Area() < SharedArea)
        drawStripe(0, rows);
    else
        DrawInStripes(workers, rows, drawStripe);
}

}  // namespace

void DrawLayers(Image* destination, const Image* picture, const Piece* const* groups, int count, const Rect& clip,
                const std::function<void(const Rect& area)>& ground, StripeWorkers* workers) {
    DrawGroupLayers(destination, picture, groups, count, clip, ground, workers);
}

void DrawLayers(Image* destination, const Image* picture, const std::unique_ptr<Piece>* groups, int count,
                const Rect& clip, const std::function<void(const Rect& area)>& ground, StripeWorkers* workers) {
    DrawGroupLayers(destination, picture, groups, count, clip, ground, workers);
}

}  // namespace tolvi
