// The shapes drawn on a canvas: a piece's quadrilateral, the knobs in four directions, and merging them.
#include <algorithm>

#include "puzzle/MaskCanvas.h"
#include "puzzle/MaskCodes.h"

namespace tolvi {

void MaskCanvas::DrawQuad(const Corner corners[4]) {
    const Corner& tl = corners[0];
    const Corner& tr = corners[1];
    const Corner& br = corners[2];
    const Corner& bl = corners[3];
    const int xTL = PixelX(tl.x), yTL = PixelY(tl.y);
    const int xTR = PixelX(tr.x), yTR = PixelY(tr.y);
    const int xBR = PixelX(br.x), yBR = PixelY(br.y);
    const int xBL = PixelX(bl.x), yBL = PixelY(bl.y);
    SetBox(std::min(xTL, xBL), std::min(yTL, yTR), std::max(xTR, xBR), std::max(yBR, yBL));

    DrawLine(xTL, yTL, xBL, yBL, LeftBoundary);
    DrawLine(xTR, yTR, xBR, yBR, RightBoundary);
    if (yTL < yTR)
        DrawLine(xTL, yTL, xTR, yTR, RightBoundary);
    if (yTL > yTR)
        DrawLine(xTL, yTL, xTR, yTR, LeftBoundary);
    if (yBL > yBR)
        DrawLine(xBR, yBR, xBL, yBL, RightBoundary);
    if (yBL < yBR)
        DrawLine(xBR, yBR, xBL, yBL, LeftBoundary);
    FillSpans();
    // A level top or bottom edge is no row boundary, so it is outlined here.
    if (yTL == yTR)
        OutlineRow(yTL, xTL, xTR);
    if (yBR == yBL)
        OutlineRow(yBL, xBL, xBR);
}

void MaskCanvas::DrawKnob(KnobDirection direction, const SideRecord& side) {
    switch (direction) {
    case KnobDirection::Up: KnobUp(side, false); break;
    case KnobDirection::Down: KnobUp(side, true); break;
    case KnobDirection::Right: KnobRight(side, false); break;
    case KnobDirection::Left: KnobRight(side, true); break;
    }
}

// A knob on a top or bottom side: half an ellipse on a trapezoid down (or up) to the neck's base line.
void MaskCanvas::KnobUp(const SideRecord& side, bool down) {
    const int hl = PixelX(side.head[0]), ht = PixelY(side.head[1]);
    const int hr = PixelX(side.head[2]), hb = PixelY(side.head[3]);
    const int nl = PixelX(side.neck[0]), base = PixelY(side.neck[1]), nr = PixelX(side.neck[2]);
    const int cx = (hl + hr) / 2;
    const int cy = (ht + hb) / 2;
    if (!down) {
        SetBox(std::min(nl, hl), ht, std::max(nr, hr), base);
        QuarterEllipse(Quarter::UpperLeft, hl, ht, cx, cy);
        QuarterEllipse(Quarter::UpperRight, cx, ht, hr, cy);
    } else {
        SetBox(std::min(nl, hl), base, std::max(nr, hr), hb);
        QuarterEllipse(Quarter::LowerLeft, hl, cy, cx, hb);
        QuarterEllipse(Quarter::LowerRight, cx, cy, hr, hb);
    }
    DrawLine(hl, cy, nl, base, LeftBoundary);
    DrawLine(hr, cy, nr, base, RightBoundary);
    FillSpans();
}

// A knob on a right or left side: a straight base line, half an ellipse, and the neck's slopes.
void MaskCanvas::KnobRight(const SideRecord& side, bool pointsLeft) {
    const int hl = PixelX(side.head[0]), ht = PixelY(side.head[1]);
    const int hr = PixelX(side.head[2]), hb = PixelY(side.head[3]);
    const int base = PixelX(side.neck[0]), nt = PixelY(side.neck[1]), nb = PixelY(side.neck[3]);
    const int cx = (hl + hr) / 2;
    const int cy = (ht + hb) / 2;
    // Pointing left mirrors every boundary: what bounds a right knob on its left bounds this on its right.
    const int nearSide = pointsLeft ? RightBoundary : LeftBoundary;
    const int farSide = pointsLeft ? LeftBoundary : RightBoundary;
    if (!pointsLeft) {
        SetBox(base, std::min(nt, ht), hr, std::max(nb, hb));
    } else {
        SetBox(hl, std::min(nt, ht), base, std::max(nb, hb));
    }
    DrawLine(base, nt, base, nb, nearSide);
    if (!pointsLeft) {
        QuarterEllipse(Quarter::LowerRight, cx, cy, hr, hb);
        QuarterEllipse(Quarter::UpperRight, cx, ht, hr, cy);
    } else {
        QuarterEllipse(Quarter::LowerLeft, hl, cy, cx, hb);
        QuarterEllipse(Quarter::UpperLeft, hl, ht, cx, cy);
    }
    if (nt < ht)
        DrawLine(base, nt, cx, ht, farSide);
    if (nt > ht)
        DrawLine(base, nt, cx, ht, nearSide);
    if (nb < hb)
        DrawLine(base, nb, cx, hb, nearSide);
    if (nb > hb)
        DrawLine(base, nb, cx, hb, farSide);
    FillSpans();
    if (nt == ht)
        OutlineRow(nt, base, cx);
    if (nb == hb)
        OutlineRow(nb, base, cx);
}

void MaskCanvas::AddShape(const MaskCanvas& knob) {
    if (knob.left > knob.right || knob.top > knob.bottom)
        return;
    GrowBox(std::min(left, knob.left), std::min(top, knob.top), std::max(right, knob.right),
            std::max(bottom, knob.bottom));
    for (int y = knob.top; y <= knob.bottom; ++y) {
        const std::uint8_t* k = knob.Row(y);
        std::uint8_t* p = Row(y);
        for (int x = knob.left; x <= knob.right; ++x)
            if (k[x] != MaskOutside && p[x] < MaskInside)
                p[x] = k[x];
    }
}

void MaskCanvas::CutShape(const MaskCanvas& knob) {
    // Only the piece's own box matters; outside it the canvas holds nothing of this piece.
    const int x0 = std::max(left, knob.left);
    const int x1 = std::min(right, knob.right);
    const int y0 = std::max(top, knob.top);
    const int y1 = std::min(bottom, knob.bottom);
    for (int y = y0; y <= y1; ++y) {
        const std::uint8_t* k = knob.Row(y);
        std::uint8_t* p = Row(y);
        for (int x = x0; x <= x1; ++x)
            if (k[x] != MaskOutside && p[x] != MaskOutside)
                p[x] = k[x] == MaskInside ? MaskOutside : k[x];
    }
}

}  // namespace tolvi
