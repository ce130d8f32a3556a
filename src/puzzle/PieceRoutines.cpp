// The pixel routines of a group in their four rotation variants: drawing, shadow silhouette, outline.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "puzzle/MaskCodes.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// Where the unturned mask pixel (c, r) lands, as an offset from the piece's position, for a piece
// turned K quarter turns clockwise whose current size is w x h; and the range of mask columns and rows
// that covers the visible offsets [ax, bx) x [ay, by).
template <int K>
struct Turn {
    static void Place(int c, int r, int w, int h, int& dx, int& dy) {
        if constexpr (K == 0) {
            dx = c, dy = r;
        } else if constexpr (K == 1) {
            dx = w - 1 - r, dy = c;
        } else if constexpr (K == 2) {
            dx = w - 1 - c, dy = h - 1 - r;
        } else {
            dx = r, dy = h - 1 - c;
        }
    }
    static void Visible(int ax, int bx, int ay, int by, int w, int h, int& c0, int& c1, int& r0, int& r1) {
        if constexpr (K == 0) {
            c0 = ax, c1 = bx, r0 = ay, r1 = by;
        } else if constexpr (K == 1) {
            c0 = ay, c1 = by, r0 = w - bx, r1 = w - ax;
        } else if constexpr (K == 2) {
            c0 = w - bx, c1 = w - ax, r0 = h - by, r1 = h - ay;
        } else {
            c0 = h - by, c1 = h - ay, r0 = ax, r1 = bx;
        }
    }
    // Destination step from mask column c to c + 1, for rows `rowStep` elements apart.
    static constexpr std::ptrdiff_t Step(std::ptrdiff_t rowStep) {
        if constexpr (K == 0)
            return 1;
        if constexpr (K == 1)
            return rowStep;
        if constexpr (K == 2)
            return -1;
        return -rowStep;
    }
};

// Calls run(maskRow, c0, c1, dx, dy) for every mask row of the piece at (px, py) that shows inside the
// clip rectangle [clipX0, clipX1) x [clipY0, clipY1); (dx, dy) is where the run's first pixel lands.
template <int K, typename Run>
void ForEachRun(const PieceRecord& r, int px, int py, int clipX0, int clipY0, int clipX1, int clipY1, Run run) {
    if (!r.mask)
        return;
    const int w = r.width;
    const int h = r.height;
    const int ax = std::max(0, clipX0 - px);
    const int bx = std::min(w, clipX1 - px);
    const int ay = std::max(0, clipY0 - py);
    const int by = std::min(h, clipY1 - py);
    if (ax >= bx || ay >= by)
        return;
    int c0, c1, r0, r1;
    Turn<K>::Visible(ax, bx, ay, by, w, h, c0, c1, r0, r1);
    const int w0 = (K & 1) ? h : w;
    for (int row = r0; row < r1; ++row) {
        int dx, dy;
        Turn<K>::Place(c0, row, w, h, dx, dy);
        run(r.mask.get() + static_cast<std::ptrdiff_t>(row) * w0, row, c0, c1, px + dx, py + dy);
    }
}

// Eight pixels at a time, in the compiler's portable vectors (SSE2 or NEON underneath).
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

inline Pixels8 Load8(const std::uint16_t* p) {
    Pixels8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store8(std::uint16_t* p, Pixels8 v) { std::memcpy(p, &v, sizeof v); }

// Pixel order turned end to end: the pairs of pixels reversed, then the two of each pair swapped. Both
// steps are single instructions on plain SSE2, where a general shuffle of eight pixels falls apart
// into one insert and extract per pixel.
inline Pixels8 Reverse(Pixels8 v) {
    using Pairs = std::uint32_t __attribute__((vector_size(16)));
    Pairs p = reinterpret_cast<Pairs>(v);
    p = __builtin_shufflevector(p, p, 3, 2, 1, 0);
    return reinterpret_cast<Pixels8>((p << 16) | (p >> 16));
}

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The two masks of eight mask codes (one per byte, the first lowest): the pixels left as they are
// (outside) and the pixels taken from the picture (inside); outline pixels are in neither. Each byte
// doubled to a 16-bit lane is 0x0000, 0xFFFF or the outline's 0xA0A0.
struct CodeMasks {
    Pixels8 keep, take;
};

inline CodeMasks MasksOf(std::uint64_t codes) {
    using Quads = std::uint64_t __attribute__((vector_size(16)));
    using Signed8 = std::int16_t __attribute__((vector_size(16)));
    const Bytes16 bytes = reinterpret_cast<Bytes16>(Quads{codes, 0});
    const Pixels8 doubled = reinterpret_cast<Pixels8>(
        __builtin_shufflevector(bytes, bytes, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7));
    return {reinterpret_cast<Pixels8>(doubled == Pixels8{}),
            reinterpret_cast<Pixels8>(reinterpret_cast<Signed8>(doubled) == -1)};
}

// Turns an 8 x 8 block of pixels over its diagonal: row i of the result is column i of the block.
inline void Transpose8(Pixels8 v[8]) {
    using Pairs = std::uint32_t __attribute__((vector_size(16)));
    using Quads = std::uint64_t __attribute__((vector_size(16)));
    Pixels8 a[8];
    for (int k = 0; k < 4; ++k) {
        a[2 * k] = __builtin_shufflevector(v[2 * k], v[2 * k + 1], 0, 8, 1, 9, 2, 10, 3, 11);
        a[2 * k + 1] = __builtin_shufflevector(v[2 * k], v[2 * k + 1], 4, 12, 5, 13, 6, 14, 7, 15);
    }
    Pairs b[8];
    for (int k = 0; k < 2; ++k) {
        const Pairs p0 = reinterpret_cast<Pairs>(a[4 * k]), p1 = reinterpret_cast<Pairs>(a[4 * k + 1]);
        const Pairs p2 = reinterpret_cast<Pairs>(a[4 * k + 2]), p3 = reinterpret_cast<Pairs>(a[4 * k + 3]);
        b[4 * k] = __builtin_shufflevector(p0, p2, 0, 4, 1, 5);
        b[4 * k + 1] = __builtin_shufflevector(p0, p2, 2, 6, 3, 7);
        b[4 * k + 2] = __builtin_shufflevector(p1, p3, 0, 4, 1, 5);
        b[4 * k + 3] = __builtin_shufflevector(p1, p3, 2, 6, 3, 7);
    }
    for (int k = 0; k < 4; ++k) {
        const Quads q0 = reinterpret_cast<Quads>(b[k]), q1 = reinterpret_cast<Quads>(b[k + 4]);
        v[2 * k] = reinterpret_cast<Pixels8>(__builtin_shufflevector(q0, q1, 0, 2));
        v[2 * k + 1] = reinterpret_cast<Pixels8>(__builtin_shufflevector(q0, q1, 1, 3));
    }
}

// Where a square of the mask lands: the eight destination pixels of each output row lie side by side
// and left to right, the rows one destination row apart downwards or upwards. On a quarter turn the
// square's columns are the output rows (transposed); where the turn runs them right to left the
// square is read in reversed order, so nothing is reversed on the destination.
template <int K>
struct TileTurn {
    // The destination pixel (x, y) of output row 0's leftmost pixel, from the square at mask (c, r): the
    // place of the square's last row on a quarter turn, of its last column on a half turn.
    static void Start(int c, int r, int w, int h, int& x, int& y) {
        Turn<K>::Place(c + (K == 2 ? MaskTileSize - 1 : 0), r + (K == 1 ? MaskTileSize - 1 : 0), w, h, x, y);
    }
    static constexpr int RowDirection = K == 0 || K == 1 ? 1 : -1;
};

// One 8 x 8 square whose columns lie inside the destination, its output rows [first, end) drawn with
// output row 0's leftmost pixel at (x, y): eight picture rows read, turned in registers when the piece
// lies on its side, and written a destination row at a time. A square wholly inside the piece writes
// without reading the destination. AllRows fixes the rows at all eight, so the loops unroll and the
// pixels stay in registers.
template <int K, bool AllRows>
inline void DrawTileRows(const PieceRecord& r, const MaskTile& tile, const std::uint8_t* codes, Image& destination,
                         const Image& picture, int x, int y, int first, int end) {
    if constexpr (AllRows)
        first = 0, end = MaskTileSize;
    const std::ptrdiff_t sourceStep = picture.pitch / 2;
    const std::uint16_t* s = picture.Row16(r.homeY + tile.row) + r.homeX + tile.column;
    Pixels8 v[8];
    // A quarter turn takes the square's rows bottom first: its columns come out right to left.
    for (int i = 0; i < 8; ++i)
        v[K == 1 ? 7 - i : i] = Load8(s + i * sourceStep);
    if constexpr (K & 1)
        Transpose8(v);
    if constexpr (K == 2)
        for (int i = 0; i < 8; ++i)
            v[i] = Reverse(v[i]);
    const std::ptrdiff_t rowStep = TileTurn<K>::RowDirection * (destination.pitch / 2);
    std::uint16_t* d = destination.Row16(y) + x + first * rowStep;
    if (tile.codes == WholeTile) {
        for (int j = first; j < end; ++j, d += rowStep)
            Store8(d, v[j]);
        return;
    }
    // A piece on its side reads the square's codes column by column, kept after its rows.
    std::uint64_t rows[8];
    std::memcpy(rows, codes + tile.codes + ((K & 1) ? MaskTileCodes : 0), sizeof rows);
    for (int j = first; j < end; ++j, d += rowStep) {
        // Where the output row runs right to left on the square, its codes are reversed.
        const CodeMasks m = MasksOf(K == 1 || K == 2 ? __builtin_bswap64(rows[j]) : rows[j]);
        Store8(d, (Load8(d) & m.keep) | (v[j] & m.take));
    }
}

// A square whose columns lie inside the clip, drawn on the destination rows [rowFrom, rowTo).
template <int K>
void DrawTile(const PieceRecord& r, const MaskTile& tile, const std::uint8_t* codes, Image& destination,
              const Image& picture, int rowFrom, int rowTo) {
    int x, y;
    TileTurn<K>::Start(tile.column, tile.row, r.width, r.height, x, y);
    x += r.x;
    y += r.y;
    // Output row j lands on destination row y + j (downwards) or y - j (upwards).
    const bool down = TileTurn<K>::RowDirection > 0;
    const int first = down ? std::max(0, rowFrom - y) : std::max(0, y - rowTo + 1);
    const int end = down ? std::min(MaskTileSize, rowTo - y) : std::min(MaskTileSize, y - rowFrom + 1);
    if (first == 0 && end == MaskTileSize)
        DrawTileRows<K, true>(r, tile, codes, destination, picture, x, y, first, end);
    else if (first < end)
        DrawTileRows<K, false>(r, tile, codes, destination, picture, x, y, first, end);
}

// The mask pixels of a piece that land inside the clip rectangle, one at a time: for masks not drawn by
// squares, and squares that hang over the clip's left or right edge.
template <int K>
void DrawClipped(const PieceRecord& r, Image& destination, const Image& picture, int x0, int y0, int x1, int y1) {
    const std::ptrdiff_t step = Turn<K>::Step(destination.pitch / 2);
    ForEachRun<K>(r, r.x, r.y, std::max(x0, 0), y0, std::min(x1, destination.width), y1,
                  [&](const std::uint8_t* mask, int row, int c0, int c1, int dx, int dy) {
                      const std::uint16_t* source = picture.Row16(r.homeY + row) + r.homeX;
                      std::uint16_t* d = destination.Row16(dy) + dx;
                      for (int c = c0; c < c1; ++c, d += step)
                          if (mask[c] != MaskOutside)
                              *d = mask[c] == MaskOutline ? 0 : source[c];
                  });
}

template <int K>
void DrawPieces(const Piece& head, Image& destination, const Image& picture, const Rect& clip) {
    const Rect area = Intersection(clip, WholeOf(destination.width, destination.height));
    if (area.Empty())
        return;
    for (const Piece* p = &head; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        if (!r.mask || r.y >= area.y1 || r.y + r.height <= area.y0 || r.x >= area.x1 || r.x + r.width <= area.x0)
            continue;
        const int w0 = (K & 1) ? r.height : r.width;
        const int h0 = (K & 1) ? r.width : r.height;
        // Masks made for another picture size must not read past the picture.
        if (r.homeX < 0 || r.homeY < 0 || r.homeX + w0 > picture.width || r.homeY + h0 > picture.height)
            continue;
        if (!DrawnBySquares(w0, h0)) {
            DrawClipped<K>(r, destination, picture, area.x0, area.y0, area.x1, area.y1);
            continue;
        }
        const bool across = r.x >= area.x0 && r.x + r.width <= area.x1;
        const std::uint8_t* codes = r.tiles.codes.data();
        for (const MaskTile& tile : r.tiles.tiles) {
            if (!across) {
                // The square's columns on the destination, from its two opposite corners.
                int ax, ay, bx, by;
                Turn<K>::Place(tile.column, tile.row, r.width, r.height, ax, ay);
                Turn<K>::Place(tile.column + MaskTileSize - 1, tile.row + MaskTileSize - 1, r.width, r.height, bx, by);
                const int x0 = r.x + std::min(ax, bx);
                if (x0 + MaskTileSize <= area.x0 || x0 >= area.x1)
                    continue;
                if (x0 < area.x0 || x0 + MaskTileSize > area.x1) {
                    const int y0 = r.y + std::min(ay, by);
                    DrawClipped<K>(r, destination, picture, std::max(x0, area.x0), std::max(y0, area.y0),
                                   std::min(x0 + MaskTileSize, area.x1), std::min(y0 + MaskTileSize, area.y1));
                    continue;
                }
            }
            DrawTile<K>(r, tile, codes, destination, picture, area.y0, area.y1);
        }
    }
}

template <int K>
void BuildShadowMask(const Piece& head, int offsetX, int offsetY, Image& mask) {
    const std::ptrdiff_t step = Turn<K>::Step(mask.pitch);
    for (const Piece* p = &head; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        ForEachRun<K>(r, r.x - head.boxX + offsetX, r.y - head.boxY + offsetY, 0, 0, mask.width, mask.height,
                      [&](const std::uint8_t* source, int, int c0, int c1, int dx, int dy) {
                          std::uint8_t* d = mask.Row8(dy) + dx;
                          for (int c = c0; c < c1; ++c, d += step)
                              if (source[c] != MaskOutside)
                                  *d = source[c];
                      });
    }
}

template <int K>
void MarkOutline(const Piece& head, std::uint8_t* map, int x0, int y0, int x1, int y1, int pitch, std::uint8_t flag) {
    const std::ptrdiff_t step = Turn<K>::Step(pitch);
    for (const Piece* p = &head; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        ForEachRun<K>(r, r.x, r.y, x0, y0, x1 + 1, y1 + 1,
                      [&](const std::uint8_t* source, int, int c0, int c1, int dx, int dy) {
                          std::uint8_t* d = map + static_cast<std::ptrdiff_t>(dy) * pitch + dx;
                          for (int c = c0; c < c1; ++c, d += step)
                              if (source[c] == MaskOutline)
                                  *d |= flag;
                      });
    }
}

template <int K>
constexpr PieceRoutines Variant{BuildShadowMask<K>, DrawPieces<K>, MarkOutline<K>};

constexpr PieceRoutines RoutineTable[4] = {Variant<0>, Variant<1>, Variant<2>, Variant<3>};

}  // namespace

const PieceRoutines& RoutinesFor(int rotation) { return RoutineTable[rotation & 3]; }

}  // namespace tolvi
