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

// Pixel order turned end to end: the pairs of pixels reversed, then the two of each pair swapped. Both
// steps are single instructions on plain SSE2, where a general shuffle of eight pixels falls apart
// into one insert and extract per pixel.
inline Pixels8 Reverse(Pixels8 v) {
    using Pairs = std::uint32_t __attribute__((vector_size(16)));
    Pairs p = reinterpret_cast<Pairs>(v);
    p = __builtin_shufflevector(p, p, 3, 2, 1, 0);
    return reinterpret_cast<Pixels8>((p << 16) | (p >> 16));
}

// One mask row of a piece onto the destination: n pixels, the first at d, each next one `step` pixels
// on (Step gives the step when it is fixed: +1 or -1 along a row). Eight mask bytes are taken together;
// most of a piece's box is wholly outside or wholly inside the piece.
template <std::ptrdiff_t Step>
void DrawRun(const std::uint8_t* mask, const std::uint16_t* source, std::uint16_t* d, std::ptrdiff_t step, int n) {
    if constexpr (Step != 0) step = Step;
    // A row of eight or more ends with a block that overlaps the one before: drawing a pixel twice
    // gives what drawing it once does.
    for (int c = 0; n >= 8 && c < n; c += 8, d += 8 * step) {
        if (c + 8 > n) {
            d -= (c + 8 - n) * step;
            c = n - 8;
        }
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
    if (n >= 8) return;
    for (int c = 0; c < n; ++c, d += step) {
        const std::uint8_t m = mask[c];
        if (m != MaskOutside) *d = m == MaskOutline ? 0 : source[c];
    }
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

// A piece turned a quarter or three quarters: a mask column lands on a destination row, so blocks of
// 8 x 8 pixels are turned in registers and written a destination row at a time, instead of one pixel
// per destination row.
template <int K>
void DrawTurned(const PieceRecord& r, Image& destination, const Image& picture) {
    const int w = r.width;
    const int h = r.height;
    const int ax = std::max(0, -r.x);
    const int bx = std::min(w, destination.width - r.x);
    const int ay = std::max(0, -r.y);
    const int by = std::min(h, destination.height - r.y);
    if (ax >= bx || ay >= by) return;
    int c0, c1, r0, r1;
    Turn<K>::Visible(ax, bx, ay, by, w, h, c0, c1, r0, r1);
    const std::uint8_t* mask = r.mask.get();
    const int w0 = h;
    const std::ptrdiff_t step = Turn<K>::Step(destination.pitch / 2);
    auto run = [&](int row, int from, int to) {
        int dx, dy;
        Turn<K>::Place(from, row, w, h, dx, dy);
        DrawRun<0>(mask + static_cast<std::ptrdiff_t>(row) * w0 + from, picture.Row16(r.homeY + row) + r.homeX + from,
                   destination.Row16(r.y + dy) + r.x + dx, step, to - from);
    };
    // Too few rows or columns for a block: run by run. Otherwise the last band of rows and the last
    // block of a band overlap the ones before, as drawing a pixel twice gives what drawing it once does.
    if (r1 - r0 < 8 || c1 - c0 < 8) {
        for (int row = r0; row < r1; ++row) run(row, c0, c1);
        return;
    }
    for (int row = r0; row < r1; row += 8) {
        if (row + 8 > r1) row = r1 - 8;
        const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(row) * w0;
        const std::ptrdiff_t sourceStep = picture.pitch / 2;
        const std::uint16_t* s = picture.Row16(r.homeY + row) + r.homeX;
        for (int c = c0; c < c1; c += 8) {
            if (c + 8 > c1) c = c1 - 8;
            std::uint64_t blocks[8];
            std::uint64_t any = 0, all = ~std::uint64_t{0};
            for (int i = 0; i < 8; ++i) {
                std::memcpy(&blocks[i], m + static_cast<std::ptrdiff_t>(i) * w0 + c, sizeof blocks[i]);
                any |= blocks[i];
                all &= blocks[i];
            }
            if (any == 0) continue;
            Pixels8 out[8];
            for (int i = 0; i < 8; ++i) out[i] = Load8(s + i * sourceStep + c);
            Transpose8(out);
            const bool whole = all == ~std::uint64_t{0};
            Pixels8 codes[8];
            if (!whole) {
                for (int i = 0; i < 8; ++i) {
                    Bytes8 bytes;
                    std::memcpy(&bytes, &blocks[i], sizeof bytes);
                    codes[i] = __builtin_convertvector(bytes, Pixels8);
                }
                Transpose8(codes);
            }
            int dx, dy;
            Turn<K>::Place(c, row, w, h, dx, dy);
            // Quarter turn: the block's rows run right to left along the destination row.
            std::uint16_t* d = destination.Row16(r.y + dy) + r.x + dx - (K == 1 ? 7 : 0);
            for (int j = 0; j < 8; ++j, d += step) {
                Pixels8 v = out[j];
                if (!whole) {
                    const Pixels8 old = K == 1 ? Reverse(Load8(d)) : Load8(d);
                    const Pixels8 keep = reinterpret_cast<Pixels8>(codes[j] == 0);
                    const Pixels8 take = reinterpret_cast<Pixels8>((codes[j] != 0) & (codes[j] != MaskOutline));
                    v = (old & keep) | (v & take);
                }
                Store8(d, K == 1 ? Reverse(v) : v);
            }
        }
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
        if constexpr (K & 1) {
            DrawTurned<K>(r, destination, picture);
            continue;
        }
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
