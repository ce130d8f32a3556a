// A byte canvas of the picture's size on which piece outlines and knobs are rasterised.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/PieceRecord.h"

namespace tolvi {

enum class Quarter { UpperLeft, UpperRight, LowerRight, LowerLeft };
enum class KnobDirection { Up, Right, Down, Left };
// Which per-row boundary a line or curve feeds.
enum BoundarySide { LeftBoundary = 0, RightBoundary = 1 };

class MaskCanvas {
public:
    // A width x height canvas (both positive) with an empty box.
    MaskCanvas(int canvasWidth, int canvasHeight);

    // Pixel column or row of a value in picture units: trunc(size x v), kept on the canvas.
    int PixelX(float v) const;
    int PixelY(float v) const;

    // Sets the box and clears the pixels inside it.
    void SetBox(int boxLeft, int boxTop, int boxRight, int boxBottom);
    void ClearBox();
    // Grows the box to one containing it, clearing only the new strips.
    void GrowBox(int boxLeft, int boxTop, int boxRight, int boxBottom);
    // Bresenham's line in outline pixels, feeding each row's boundary on the given side.
    void DrawLine(int x0, int y0, int x1, int y1, int side);
    // One quarter of the ellipse inscribed in the box (x0, y0)-(x1, y1), centred on its inner corner.
    void QuarterEllipse(Quarter quarter, int x0, int y0, int x1, int y1);
    // Fills each row of the box strictly between its left and right boundary.
    void FillSpans();
    // Outline pixels along row y from xa to xb, inclusive, in either order.
    void OutlineRow(int y, int xa, int xb);

    // The piece's quadrilateral from its four corners (top-left, top-right, bottom-right, bottom-left).
    void DrawQuad(const Corner corners[4]);
    // A knob from a side's head and neck boxes.
    void DrawKnob(KnobDirection direction, const SideRecord& side);

    // Merges a knob of this piece: its inside wipes the piece's cut line, its outline never cuts in.
    void AddShape(const MaskCanvas& knob);
    // Cuts out the neighbour's knob, leaving its outline as this piece's cut line.
    void CutShape(const MaskCanvas& knob);

    std::uint8_t* Row(int y) { return pixels.get() + static_cast<std::size_t>(y) * width; }
    const std::uint8_t* Row(int y) const { return pixels.get() + static_cast<std::size_t>(y) * width; }

    std::vector<std::int32_t> rightEdge;
    std::vector<std::int32_t> leftEdge;
    std::vector<std::int32_t> rowMinX;
    std::vector<std::int32_t> rowMaxX;
    std::unique_ptr<std::uint8_t[]> pixels;
    std::int32_t width;
    std::int32_t height;
    // The valid drawing, inclusive; empty when left > right.
    std::int32_t left;
    std::int32_t top;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

private:
    void KnobUp(const SideRecord& side, bool down);
    void KnobRight(const SideRecord& side, bool pointsLeft);
    void Set(int x, int y) { pixels[static_cast<std::size_t>(y) * width + x] = 160; }
    std::vector<std::int32_t>& Edge(int side) { return side == LeftBoundary ? leftEdge : rightEdge; }
};

}  // namespace tolvi
