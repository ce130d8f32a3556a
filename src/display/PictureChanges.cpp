// Squares of a picture compared with its last frame, row of squares by row of squares.
#include "display/PictureChanges.h"

#include <algorithm>
#include <cstring>

// Makes the picture the frame to compare with and leaves every flag clear. Without pixels the size
// becomes 0 x 0, so there are no squares and Changed is false for any area.
void PictureChanges::Reset(const Image& picture) {
    width = picture.bits ? picture.width : 0;
    height = picture.bits ? picture.height : 0;
    // Rounded up, so a partial square at the right or bottom edge has its own flag: a width of 2 *
    // Square + 1 gives three columns.
    columns = (width + Square - 1) / Square;
    rows = (height + Square - 1) / Square;
    last.resize(static_cast<std::size_t>(width) * height);
    changed.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(last.data() + static_cast<std::size_t>(y) * width, picture.Row16(y), static_cast<std::size_t>(width) * 2);
}

bool PictureChanges::Update(const Image& picture) {
    if (!picture.bits || picture.width != width || picture.height != height) {
        Reset(picture);
        // Reset has just cleared the flags; with no old frame of this size to compare, every
        // square counts as changed. A picture without squares returns false.
        std::fill(changed.begin(), changed.end(), std::uint8_t{1});
        return !changed.empty();
    }
    std::fill(changed.begin(), changed.end(), std::uint8_t{0});
    bool any = false;
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* now = picture.Row16(y);
        std::uint16_t* kept = last.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* flags = changed.data() + static_cast<std::size_t>(y / Square) * columns;
        for (int c = 0; c < columns; ++c) {
            const int x = c * Square;
            const std::size_t bytes = static_cast<std::size_t>(std::min(Square, width - x)) * 2;
            // One differing row marks the square, and equal rows after it leave the flag set.
            // Copying just the differing spans still leaves the kept frame equal to the new one.
            if (std::memcmp(kept + x, now + x, bytes) == 0) continue;
            std::memcpy(kept + x, now + x, bytes);
            flags[c] = 1;
            any = true;
        }
    }
    return any;
}

bool PictureChanges::Changed(const Rect& area) const {
    const Rect inside = Intersection(area, WholeOf(width, height));
    if (inside.Empty()) return false;
    // x1 and y1 are exclusive, hence the - 1: an area from 0 to Square touches square 0 alone.
    for (int r = inside.y0 / Square; r <= (inside.y1 - 1) / Square; ++r)
        for (int c = inside.x0 / Square; c <= (inside.x1 - 1) / Square; ++c)
            if (changed[static_cast<std::size_t>(r) * columns + c]) return true;
    return false;
}
