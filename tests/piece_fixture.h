// Small hand-made pieces and images for the piece tests, with the rotation mapping written out plainly.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Image.h"
#include "puzzle/Piece.h"

namespace tolvi {

// A 16-bit image over its own vector, with a pitch wider than its rows.
struct TestImage {
    std::vector<std::uint8_t> storage;
    Image image;
    TestImage(int w, int h, int padPixels, std::uint16_t fill) {
        image.width = w;
        image.height = h;
        image.pitch = (w + padPixels) * 2;
        storage.assign(static_cast<std::size_t>(image.pitch) * h, 0);
        image.bits = storage.data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w + padPixels; ++x)
                Set(x, y, fill);
    }
    std::uint16_t At(int x, int y) const {
        std::uint16_t v;
        std::memcpy(&v, image.bits + static_cast<std::size_t>(y) * image.pitch + x * 2, 2);
        return v;
    }
    void Set(int x, int y, std::uint16_t v) {
        std::memcpy(image.bits + static_cast<std::size_t>(y) * image.pitch + x * 2, &v, 2);
    }
};

// Where the unturned mask pixel (c, r) lies in a piece of current size w x h turned k quarter turns.
inline void Turned(int k, int c, int r, int w, int h, int& dx, int& dy) {
    switch (k & 3) {
    case 0: dx = c, dy = r; break;
    case 1: dx = w - 1 - r, dy = c; break;
    case 2: dx = w - 1 - c, dy = h - 1 - r; break;
    default: dx = r, dy = h - 1 - c; break;
    }
}

// A piece with a w0 x h0 mask (row-major codes) at rotation k, at (x, y) on the field, homed at
// (homeX, homeY) in the picture; its box is its own rectangle.
inline std::unique_ptr<Piece> MakePiece(int w0, int h0, const std::vector<std::uint8_t>& mask, int k, int x, int y,
                                        int homeX = 0, int homeY = 0, int index = 0) {
    auto piece = std::make_unique<Piece>();
    piece->groupSize = 1;
    piece->record = std::make_unique<PieceRecord>();
    PieceRecord& r = *piece->record;
    r.index = index;
    r.rotation = k & 3;
    r.width = (k & 1) ? h0 : w0;
    r.height = (k & 1) ? w0 : h0;
    r.x = x;
    r.y = y;
    r.homeX = homeX;
    r.homeY = homeY;
    auto bytes = std::make_unique<std::uint8_t[]>(mask.size());
    std::memcpy(bytes.get(), mask.data(), mask.size());
    SetPieceMask(r, std::move(bytes));
    piece->boxX = x;
    piece->boxY = y;
    piece->boxWidth = r.width;
    piece->boxHeight = r.height;
    return piece;
}

// A 5 x 3 mask with every code: outside, outline, inside, and another inside value.
inline const std::vector<std::uint8_t>& SampleMask() {
    static const std::vector<std::uint8_t> mask = {
        0,   160, 255, 255, 0,  //
        160, 255, 200, 255, 160,  //
        255, 255, 160, 0,   255,  //
    };
    return mask;
}

}  // namespace tolvi
