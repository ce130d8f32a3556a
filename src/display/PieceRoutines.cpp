// The pixel routines of a group in their four rotation variants: drawing, shadow silhouette, outline.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "display/Piece.h"
#include "puzzle/MaskCodes.h"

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
        if constexpr (K == 0) return 1;
        if constexpr (K == 1) return rowStep;
        if constexpr (K == 2) return -1;
        return -rowStep;
    }
};

// Calls run(maskRow, c0, c1, dx, dy) for every mask row of the piece at (px, py) that shows inside the
// clip rectangle [clipX0, clipX1) x [clipY0, clipY1); (dx, dy) is where the run's first pixel lands.
template <int K, typename Run>
void ForEachRun(const PieceRecord& r, int px, int py, int clipX0, int clipY0, int clipX1, int clipY1, Run run) {
    if (!r.mask) return;
    const int w = r.width;
    const int h = r.height;
    const int ax = std::max(0, clipX0 - px);
    const int bx = std::min(w, clipX1 - px);
    const int ay = std::max(0, clipY0 - py);
    const int by = std::min(h, clipY1 - py);
    if (ax >= bx || ay >= by) return;
    int c0, c1, r0, r1;
    Turn<K>::Visible(ax, bx, ay, by, w, h, c0, c1, r0, r1);
    const int w0 = (K & 1) ? h : w;
    for (int row = r0; row < r1; ++row) {
        int dx, dy;
        Turn<K>::Place(c0, row, w, h, dx, dy);
        run(r.mask.get() + static_cast<std::ptrdiff_t>(row) * w0, row, c0, c1, px + dx, py + dy);
    }
}

// Asks for a block of memory ahead of use.
void PrefetchBytes(const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t at = 0; at < n; at += 64) __builtin_prefetch(bytes + at);
}

// Asks for the rows of a rectangle of a 16-bit image ahead of use: a piece's rows lie a pitch apart at
// places no prefetcher foresees, so without this every row waits for memory in turn.
void Prefetch(const Image& image, int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, image.width);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, image.height);
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* start = image.bits + static_cast<std::ptrdiff_t>(row) * image.pitch + x0 * 2;
        for (std::ptrdiff_t at = 0; at < (x1 - x0) * 2; at += 64) __builtin_prefetch(start + at);
        __builtin_prefetch(start + (x1 - x0) * 2 - 1);
    }
}

// Eight pixels at a time, in the compiler's portable vectors (SSE2 or NEON underneath).
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

inline Pixels8 Load8(const std::uint16_t* p) {
    Pixels8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store8(std::uint16_t* p, Pixels8 v) { std::memcpy(p, &v, sizeof v); }

inline Pixels8 Reverse(Pixels8 v) {
#if defined(__clang__)
    return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
#else
    return __builtin_shuffle(v, Pixels8{7, 6, 5, 4, 3, 2, 1, 0});
#endif
}

// One mask row of a piece onto the destination: n pixels, the first at d, each next one `step` pixels
// on (Step gives the step when it is fixed: +1 or -1 along a row). Eight mask bytes are taken together;
// most of a piece's box is wholly outside or wholly inside the piece.
template <std::ptrdiff_t Step>
void DrawRun(const std::uint8_t* mask, const std::uint16_t* source, std::uint16_t* d, std::ptrdiff_t step, int n) {
    if constexpr (Step != 0) step = Step;
    int c = 0;
    for (; c + 8 <= n; c += 8, d += 8 * step) {
        std::uint64_t block;
        std::memcpy(&block, mask + c, sizeof block);
        if (block == 0) continue;
        Pixels8 out = Load8(source + c);
        if (block != ~std::uint64_t{0}) {
            Bytes8 bytes;
            std::memcpy(&bytes, &block, sizeof bytes);
            const Pixels8 m = __builtin_convertvector(bytes, Pixels8);
            Pixels8 old;
            if constexpr (Step == 1) {
                old = Load8(d);
            } else if constexpr (Step == -1) {
                old = Reverse(Load8(d - 7));
            } else {
                for (int j = 0; j < 8; ++j) old[j] = d[j * step];
            }
            const Pixels8 keep = reinterpret_cast<Pixels8>(m == 0);
            const Pixels8 take = reinterpret_cast<Pixels8>((m != 0) & (m != MaskOutline));
            out = (old & keep) | (out & take);
        }
        if constexpr (Step == 1) {
            Store8(d, out);
        } else if constexpr (Step == -1) {
            Store8(d - 7, Reverse(out));
        } else {
            for (int j = 0; j < 8; ++j) d[j * step] = out[j];
        }
    }
    for (; c < n; ++c, d += step) {
        const std::uint8_t m = mask[c];
        if (m != MaskOutside) *d = m == MaskOutline ? 0 : source[c];
    }
}

template <int K>
void DrawPieces(const Piece& head, Image& destination, const Image& picture) {
    const std::ptrdiff_t rowPixels = destination.pitch / 2;
    const std::ptrdiff_t step = Turn<K>::Step(rowPixels);
    constexpr std::ptrdiff_t fixedStep = K == 0 ? 1 : K == 2 ? -1 : 0;
    for (const Piece* p = &head; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        if (!r.mask) continue;
        const int w0 = (K & 1) ? r.height : r.width;
        const int h0 = (K & 1) ? r.width : r.height;
        // Masks made for another picture size must not read past the picture.
        if (r.homeX < 0 || r.homeY < 0 || r.homeX + w0 > picture.width || r.homeY + h0 > picture.height) continue;
        Prefetch(picture, r.homeX, r.homeY, w0, h0);
        Prefetch(destination, r.x, r.y, r.width, r.height);
        PrefetchBytes(r.mask.get(), static_cast<std::size_t>(w0) * h0);
        ForEachRun<K>(r, r.x, r.y, 0, 0, destination.width, destination.height,
                      [&](const std::uint8_t* mask, int row, int c0, int c1, int dx, int dy) {
                          const std::uint16_t* source = picture.Row16(r.homeY + row) + r.homeX;
                          DrawRun<fixedStep>(mask + c0, source + c0, destination.Row16(dy) + dx, step, c1 - c0);
                      });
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
                              if (source[c] != MaskOutside) *d = source[c];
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
                              if (source[c] == MaskOutline) *d |= flag;
                      });
    }
}

template <int K>
constexpr PieceRoutines Variant{BuildShadowMask<K>, DrawPieces<K>, MarkOutline<K>};

constexpr PieceRoutines routineTable[4] = {Variant<0>, Variant<1>, Variant<2>, Variant<3>};

}  // namespace

const PieceRoutines& RoutinesFor(int rotation) { return routineTable[rotation & 3]; }
