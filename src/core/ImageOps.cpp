// Whole-image operations: every loop walks raw rows stepped by pitch, with no per-pixel tests.
#include "core/ImageOps.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "core/PixelFormat.h"
#include "core/Stripes.h"

namespace tolvi {

// The word-at-a-time loops rely on the first pixel of a word being its low half.
static_assert(std::endian::native == std::endian::little);

static bool HasPixels(const Image* image) { return image && image->bits && image->width > 0 && image->height > 0; }

static std::size_t RowBytes(int pixels) { return static_cast<std::size_t>(pixels) * sizeof(std::uint16_t); }

// The part of the area that lies on the image; false when none does.
static bool ClipArea(const Image* image, Rect& area) {
    area = Intersection(area, WholeOf(image->width, image->height));
    return !area.Empty();
}

static Rect RowsOf(const Image* image, int rowFrom, int rowTo) { return {0, rowFrom, image ? image->width : 0, rowTo}; }

void FillImage(Image* image, std::uint16_t colour) {
    if (image)
        FillRows(image, colour, 0, image->height);
}

void FillRows(Image* image, std::uint16_t colour, int rowFrom, int rowTo) {
    FillArea(image, colour, RowsOf(image, rowFrom, rowTo));
}
void TileRows(Image* destination, const Image* source, int rowFrom, int rowTo) {
    TileArea(destination, source, RowsOf(destination, rowFrom, rowTo));
}
void ScaleRows(Image* destination, const Image* source, int rowFrom, int rowTo) {
    ScaleArea(destination, source, RowsOf(destination, rowFrom, rowTo));
}

void FillArea(Image* image, std::uint16_t colour, const Rect& area) {
    Rect r = area;
    if (!HasPixels(image) || !ClipArea(image, r))
        return;
    // One row by pixels, the rest as copies of it: a row copy moves whole words at a time.
    std::fill_n(image->Row16(r.y0) + r.x0, r.x1 - r.x0, colour);
    const std::size_t rowBytes = RowBytes(r.x1 - r.x0);
    for (int y = r.y0 + 1; y < r.y1; ++y)
        std::memcpy(image->Row16(y) + r.x0, image->Row16(r.y0) + r.x0, rowBytes);
}

void CopyImageAt(Image* destination, int x, int y, const Image* source, const Rect& clip) {
    if (!HasPixels(destination) || !HasPixels(source))
        return;
    // 64-bit edges, so a far-off placement cannot overflow into a wrong cut.
    const std::int64_t left = std::max<std::int64_t>({x, 0, clip.x0});
    const std::int64_t top = std::max<std::int64_t>({y, 0, clip.y0});
    const std::int64_t right =
        std::min<std::int64_t>({static_cast<std::int64_t>(x) + source->width, destination->width, clip.x1});
    const std::int64_t bottom =
        std::min<std::int64_t>({static_cast<std::int64_t>(y) + source->height, destination->height, clip.y1});
    if (left >= right || top >= bottom)
        return;
    const std::size_t bytes = RowBytes(static_cast<int>(right - left));
    const int sourceLeft = static_cast<int>(left - x);
    for (std::int64_t row = top; row < bottom; ++row)
        std::memcpy(destination->Row16(static_cast<int>(row)) + left,
                    source->Row16(static_cast<int>(row - y)) + sourceLeft, bytes);
}

void TileImage(Image* destination, const Image* source) {
    if (destination)
        TileRows(destination, source, 0, destination->height);
}

void TileArea(Image* destination, const Image* source, const Rect& area) {
    Rect r = area;
    if (!HasPixels(destination) || !HasPixels(source) || !ClipArea(destination, r))
        return;
    const std::size_t rowBytes = RowBytes(r.x1 - r.x0);
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint16_t* out = destination->Row16(y) + r.x0;
        // A row a tile height above, already made, is the same pixels.
        if (y - source->height >= r.y0) {
            std::memcpy(out, destination->Row16(y - source->height) + r.x0, rowBytes);
            continue;
        }
        const std::uint16_t* in = source->Row16(y % source->height);
        int column = r.x0 % source->width;
        for (int remaining = r.x1 - r.x0; remaining > 0;) {
            const int chunk = std::min(remaining, source->width - column);
            std::memcpy(out, in + column, RowBytes(chunk));
            out += chunk;
            remaining -= chunk;
            column = 0;
        }
    }
}

void ScaleImage(Image* destination, const Image* source, StripeWorkers* workers) {
    if (!destination)
        return;
    const Rect whole = WholeOf(destination->width, destination->height);
    ScaleAreas(destination, source, std::span<const Rect>(&whole, 1), workers);
}

void ScaleAreas(Image* destination, const Image* source, std::span<const Rect> areas, StripeWorkers* workers) {
    if (!destination)
        return;
    // A picture filling a large field is rescaled with every tick; on one core that alone would take a
    // good part of the frame. Small images are not worth waking the other cores for.
    constexpr std::int64_t StripedPixels = 1 << 20;
    std::int64_t pixels = 0;
    for (const Rect& r : areas)
        pixels += Intersection(r, WholeOf(destination->width, destination->height)).Area();
    const auto scaleRows = [&](int rowFrom, int rowTo) {
        const Rect rows = RowsOf(destination, rowFrom, rowTo);
        for (const Rect& r : areas)
            ScaleArea(destination, source, Intersection(r, rows));
    };
    if (workers == nullptr || pixels < StripedPixels)
        scaleRows(0, destination->height);
    else
        DrawInStripes(workers, destination->height, scaleRows);
}

void ScaleArea(Image* destination, const Image* source, const Rect& area) {
    Rect r = area;
    if (!HasPixels(destination) || !HasPixels(source) || !ClipArea(destination, r))
        return;
    const int dw = destination->width, dh = destination->height;
    const int sw = source->width, sh = source->height;
    const int columns = r.x1 - r.x0;
    // The column table covers the area's columns; its entries i x sw / dw are stepped by quotient and
    // remainder rather than divided one by one.
    std::vector<std::uint32_t> column;
    if (sw != dw) {
        column.resize(static_cast<std::size_t>(columns));
        const std::uint32_t whole = static_cast<std::uint32_t>(sw / dw), part = static_cast<std::uint32_t>(sw % dw);
        const std::int64_t first = static_cast<std::int64_t>(r.x0) * sw;
        std::uint32_t at = static_cast<std::uint32_t>(first / dw), remainder = static_cast<std::uint32_t>(first % dw);
        for (int i = 0; i < columns; ++i) {
            column[static_cast<std::size_t>(i)] = at;
            at += whole;
            remainder += part;
            if (remainder >= static_cast<std::uint32_t>(dw)) {
                remainder -= static_cast<std::uint32_t>(dw);
                ++at;
            }
        }
    }
    const std::size_t rowBytes = RowBytes(columns);
    std::int64_t previousRow = -1;
    for (int j = r.y0; j < r.y1; ++j) {
        const std::int64_t sourceRow = static_cast<std::int64_t>(j) * sh / dh;
        std::uint16_t* out = destination->Row16(j) + r.x0;
        if (sourceRow == previousRow) {
            // Enlarging repeats source rows: the row just made is the same pixels.
            std::memcpy(out, destination->Row16(j - 1) + r.x0, rowBytes);
            continue;
        }
        previousRow = sourceRow;
        const std::uint16_t* in = source->Row16(static_cast<int>(sourceRow));
        if (column.empty()) {
            std::memcpy(out, in + r.x0, rowBytes);
            continue;
        }
        const std::uint32_t* index = column.data();
        for (int i = 0; i < columns; ++i)
            out[i] = in[index[i]];
    }
}

void DarkenRect(Image* image, int x0, int y0, int x1, int y1) {
    if (!HasPixels(image))
        return;
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x0 >= image->width || x1 < 0 || y0 >= image->height || y1 < 0)
        return;
    x1 = std::min(x1, image->width - 1);
    y1 = std::min(y1, image->height - 1);
    // Four pixels at a time in one 64-bit word: the half mask also clears the bit each pixel's shift
    // takes from its neighbour. The word copies compile to plain unaligned loads and stores.
    constexpr std::uint64_t halfMask4 = 0x0001000100010001ull * PixelFormat.halfMask;
    for (int y = y0; y <= y1; ++y) {
        std::uint16_t* row = image->Row16(y);
        int x = x0;
        for (; x + 3 <= x1; x += 4) {
            std::uint64_t four;
            std::memcpy(&four, row + x, sizeof four);
            four = (four >> 1) & halfMask4;
            std::memcpy(row + x, &four, sizeof four);
        }
        for (; x <= x1; ++x)
            row[x] = Halve(row[x]);
    }
}

}  // namespace tolvi
