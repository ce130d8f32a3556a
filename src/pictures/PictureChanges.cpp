// Squares of a picture compared with its last frame, row of squares by row of squares.
#include "pictures/PictureChanges.h"

#include <algorithm>
#include <cstring>

namespace tolvi {

namespace {

// Whether `count` pixels (at most a square's side) are equal, compared in 64-bit words where whole ones
// fit: a square's row is too short for a library call to pay off. A whole square's row is one test of
// its four words together, which the compiler does in vector registers.
bool SameRun(const std::uint16_t* a, const std::uint16_t* b, int count) {
    // Four 64-bit words hold 16 pixels of 2 bytes, so this branch is right only while Square is
    // 16; another side needs another word count.
    if (count == PictureChanges::Square) {
        std::uint64_t wa[4], wb[4];
        // Copied into words rather than read through a cast pointer, as pixel rows need not be
        // aligned for 64-bit reads.
        std::memcpy(wa, a, sizeof wa);
        std::memcpy(wb, b, sizeof wb);
        return ((wa[0] ^ wb[0]) | (wa[1] ^ wb[1]) | (wa[2] ^ wb[2]) | (wa[3] ^ wb[3])) == 0;
    }
    int i = 0;
    // A run of 7 pixels takes one word here and leaves three pixels to the loop below.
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

// The squares of the source a run of squares of the picture reads, scaled to the nearest pixel: the
// first and last source square for each picture square along one side.
struct SquareSpan {
    // Both ends are inclusive, so loops over a span run while the index is <= last.
    int first, last;
};

// Maps the two end pixels of each picture square to source pixels, then to source squares. With
// 16-pixel squares, a picture side of 100 and a source side of 50, square 6 covers pixels 96 to
// 99, which read source pixels 48 to 49, both in source square 3.
std::vector<SquareSpan> ScaledSpans(int pictureSide, int sourceSide, int pictureSquares) {
    std::vector<SquareSpan> spans(static_cast<std::size_t>(pictureSquares));
    for (int s = 0; s < pictureSquares; ++s) {
        const std::int64_t from = static_cast<std::int64_t>(s) * PictureChanges::Square;
        // The last square may be cut by the picture's edge. Holding its last pixel below
        // pictureSide keeps the source pixel below sourceSide, and so the source square inside its
        // grid.
        const std::int64_t to = std::min<std::int64_t>(from + PictureChanges::Square, pictureSide) - 1;
        spans[static_cast<std::size_t>(s)] = {
            static_cast<int>(from * sourceSide / pictureSide / PictureChanges::Square),
            static_cast<int>(to * sourceSide / pictureSide / PictureChanges::Square)};
    }
    return spans;
}

}  // namespace

// Rebuilds the grid with the same flag in each square and leaves last alone, so callers that
// change the size have to deal with the kept pixels themselves.
void PictureChanges::Resize(int pictureWidth, int pictureHeight, std::uint8_t flag) {
    width = std::max(pictureWidth, 0);
    height = std::max(pictureHeight, 0);
    // Rounded up so that a partial square at the edge gets a flag too: 33 pixels give (33 + 15) /
    // 16 = 3 columns.
    columns = (width + Square - 1) / Square;
    rows = (height + Square - 1) / Square;
    changed.assign(static_cast<std::size_t>(columns) * rows, flag);
    any = flag != 0 && !changed.empty();
}

// Makes the picture the frame to compare with and leaves no square marked. A picture without bits
// counts as 0 x 0.
void PictureChanges::Reset(const Image& picture) {
    Resize(picture.bits ? picture.width : 0, picture.bits ? picture.height : 0, 0);
    // The kept frame is packed without gaps, while the picture has its own pitch; hence the copy
    // row by row.
    last.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(last.data() + static_cast<std::size_t>(y) * width, picture.Row16(y),
                    static_cast<std::size_t>(width) * 2);
}

bool PictureChanges::Update(const Image& picture) {
    // The test of last's size catches a grid set by TakeScaled, which empties last although width
    // and height may match the picture.
    if (!picture.bits || picture.width != width || picture.height != height ||
        last.size() != static_cast<std::size_t>(width) * height) {
        Reset(picture);
        // Has to follow Reset, which leaves the flags at 0: without a comparable frame the whole
        // picture counts as changed.
        Resize(width, height, 1);
        return any;
    }
    // Flags from the previous call are dropped first, so the result tells the changes since the
    // last frame alone. Take does not do this: its marks add up until Clear or a new size.
    Clear();
    CompareAndCopy(last.data(), static_cast<std::size_t>(width) * 2, picture.bits,
                   static_cast<std::size_t>(picture.pitch));
    return any;
}

// Compares with an image the caller keeps, instead of last, and brings that image up to date.
// Without pixels on either side the marks stay as they are.
bool PictureChanges::Take(Image& kept, const std::uint8_t* bits, int pitch) {
    if (!kept.bits || !bits)
        return any;
    // The grid does not fit the kept image, so there are no usable marks to add to: the grid is
    // rebuilt fully marked and the rows are copied without comparing.
    if (kept.width != width || kept.height != height) {
        Resize(kept.width, kept.height, 1);
        for (int y = 0; y < height; ++y)
            std::memcpy(kept.Row8(y), bits + static_cast<std::ptrdiff_t>(y) * pitch,
                        static_cast<std::size_t>(width) * 2);
        return any;
    }
    CompareAndCopy(kept.Row16(0), static_cast<std::size_t>(kept.pitch), bits, static_cast<std::size_t>(pitch));
    return any;
}

void PictureChanges::Clear() {
    std::fill(changed.begin(), changed.end(), std::uint8_t{0});
    any = false;
}

// Marks the squares that differ and leaves kept equal to the new pixels. Both pitches are in
// bytes, and both buffers must hold width x height pixels.
void PictureChanges::CompareAndCopy(std::uint16_t* kept, std::size_t keptPitch, const std::uint8_t* bits,
                                    std::size_t pitch) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
    auto* keptBytes = reinterpret_cast<std::uint8_t*>(kept);
    for (int y = 0; y < height; ++y) {
        const auto* now = reinterpret_cast<const std::uint16_t*>(bits + y * pitch);
        auto* keptRow = reinterpret_cast<std::uint16_t*>(keptBytes + y * keptPitch);
        std::uint8_t* flags = changed.data() + static_cast<std::size_t>(y / Square) * columns;
        // A square noted already needs no comparing; a row is then copied whole, which costs one copy
        // instead of a call for every square.
        bool rowChanged = false;
        for (int c = 0; c < columns; ++c) {
            if (flags[c]) {
                // Whether this row of the square differs is unknown here, so it must count as
                // changed, or kept could hold old pixels.
                rowChanged = true;
                continue;
            }
            const int x = c * Square;
            // The last column may be narrower: at width 33 its run is 33 - 32 = 1 pixel.
            if (!SameRun(keptRow + x, now + x, std::min(Square, width - x))) {
                flags[c] = 1;
                rowChanged = any = true;
            }
        }
        // The copy waits until the row's squares are compared, because it overwrites the old
        // pixels they are compared with.
        if (rowChanged)
            std::memcpy(keptRow, now, rowBytes);
    }
}

// Carries marks over from a source of another size without seeing pixels. That is why last is
// emptied: it would no longer match what the picture shows.
void PictureChanges::TakeScaled(const PictureChanges& source, int pictureWidth, int pictureHeight) {
    last.clear();
    // An empty source has no squares to map from, so the whole picture is marked.
    if (source.width <= 0 || source.height <= 0) {
        Resize(pictureWidth, pictureHeight, 1);
        return;
    }
    Resize(pictureWidth, pictureHeight, 0);
    if (!source.any)
        return;
    // The spans depend on one axis each, so they are worked out once per side instead of for each
    // square.
    const std::vector<SquareSpan> across = ScaledSpans(width, source.width, columns);
    const std::vector<SquareSpan> down = ScaledSpans(height, source.height, rows);
    for (int r = 0; r < rows; ++r) {
        const SquareSpan sr = down[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            const SquareSpan sc = across[static_cast<std::size_t>(c)];
            bool hit = false;
            // One marked source square is enough, and both loops stop at it.
            for (int y = sr.first; y <= sr.last && !hit; ++y)
                for (int x = sc.first; x <= sc.last && !hit; ++x)
                    hit = source.changed[static_cast<std::size_t>(y) * source.columns + x] != 0;
            if (hit) {
                changed[static_cast<std::size_t>(r) * columns + c] = 1;
                any = true;
            }
        }
    }
}

bool PictureChanges::Changed(const Rect& area) const {
    const Rect inside = Intersection(area, WholeOf(width, height));
    if (inside.Empty())
        return false;
    // x1 and y1 lie just outside the area, hence the - 1: an area from x 16 to 32 touches column 1
    // only, while 32 / 16 would take in column 2. The intersection above keeps the indices inside
    // the grid.
    for (int r = inside.y0 / Square; r <= (inside.y1 - 1) / Square; ++r)
        for (int c = inside.x0 / Square; c <= (inside.x1 - 1) / Square; ++c)
            if (changed[static_cast<std::size_t>(r) * columns + c])
                return true;
    return false;
}

// Joins marked neighbours within one row of squares; runs in different rows stay separate
// rectangles, ordered top to bottom and left to right.
std::vector<Rect> PictureChanges::ChangedRuns() const {
    std::vector<Rect> runs;
    for (int r = 0; r < rows && any; ++r) {
        const std::uint8_t* flags = changed.data() + static_cast<std::size_t>(r) * columns;
        for (int c = 0; c < columns;) {
            if (!flags[c]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns && flags[c])
                ++c;
            // c now stands one past the run, which makes it the exclusive right edge. At width 40,
            // columns 1 and 2 give x 16 to 48, cut to 40.
            runs.push_back(
                Intersection({first * Square, r * Square, c * Square, (r + 1) * Square}, WholeOf(width, height)));
        }
    }
    return runs;
}

}  // namespace tolvi
