// Squares of a picture compared with its last frame, row of squares by row of squares.
#include "pictures/PictureChanges.h"

#include <algorithm>
#include <cstring>

namespace tolvi {

namespace {

// Whether `count` pixels (at most a square's side) are equal, compared in 64-bit words where whole ones
// fit: a square's row is too short for a library call to pay off.
bool SameRun(const std::uint16_t* a, const std::uint16_t* b, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + i, sizeof wa);
        std::memcpy(&wb, b + i, sizeof wb);
        if (wa != wb)
            return false;
    }
    for (; i < count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

void PictureChanges::Reset(const Image& picture) {
    width = picture.bits ? picture.width : 0;
    height = picture.bits ? picture.height : 0;
    columns = (width + Square - 1) / Square;
    rows = (height + Square - 1) / Square;
    last.resize(static_cast<std::size_t>(width) * height);
    changed.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(last.data() + static_cast<std::size_t>(y) * width, picture.Row16(y),
                    static_cast<std::size_t>(width) * 2);
}

bool PictureChanges::Update(const Image& picture) {
    if (!picture.bits || picture.width != width || picture.height != height) {
        Reset(picture);
        std::fill(changed.begin(), changed.end(), std::uint8_t{1});
        return !changed.empty();
    }
    std::fill(changed.begin(), changed.end(), std::uint8_t{0});
    bool any = false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* now = picture.Row16(y);
        std::uint16_t* kept = last.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* flags = changed.data() + static_cast<std::size_t>(y / Square) * columns;
        // A square found changed in an earlier row needs no comparing in this one; the row is then
        // taken whole, which costs one copy instead of a call for every square.
        bool rowChanged = false;
        for (int c = 0; c < columns; ++c) {
            if (flags[c]) {
                rowChanged = true;
                continue;
            }
            const int x = c * Square;
            if (!SameRun(kept + x, now + x, std::min(Square, width - x))) {
                flags[c] = 1;
                rowChanged = any = true;
            }
        }
        if (rowChanged)
            std::memcpy(kept, now, rowBytes);
    }
    return any;
}

bool PictureChanges::Changed(const Rect& area) const {
    const Rect inside = Intersection(area, WholeOf(width, height));
    if (inside.Empty())
        return false;
    for (int r = inside.y0 / Square; r <= (inside.y1 - 1) / Square; ++r)
        for (int c = inside.x0 / Square; c <= (inside.x1 - 1) / Square; ++c)
            if (changed[static_cast<std::size_t>(r) * columns + c])
                return true;
    return false;
}

}  // namespace tolvi
