// The canvas primitives: boxes, Bresenham edges, the scaled midpoint quarter ellipse and spans.
#include "puzzle/MaskCanvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "puzzle/MaskCodes.h"

namespace tolvi {

namespace {

// trunc(size x v) with the product taken exactly, kept within 0 .. size - 1 so that shapes read from
// a damaged saved puzzle still land on the canvas (a proper cut never leaves that range but at the
// picture's right and bottom edges, where the last pixel is the right one).
int ToPixel(int size, float v) {
    const double p = static_cast<double>(size) * static_cast<double>(v);
    if (!(p >= 0.0))
        return 0;
    if (p >= static_cast<double>(size - 1))
        return size - 1;
    return static_cast<int>(p);
}

}  // namespace

MaskCanvas::MaskCanvas(int canvasWidth, int canvasHeight)
    : rightEdge(canvasHeight),
      leftEdge(canvasHeight),
      rowMinX(canvasHeight),
      rowMaxX(canvasHeight),
      pixels(new std::uint8_t[static_cast<std::size_t>(canvasWidth) * canvasHeight]()),
      width(canvasWidth),
      height(canvasHeight),
      left(canvasWidth),
      top(canvasHeight) {}

int MaskCanvas::PixelX(float v) const { return ToPixel(width, v); }
int MaskCanvas::PixelY(float v) const { return ToPixel(height, v); }

void MaskCanvas::SetBox(int boxLeft, int boxTop, int boxRight, int boxBottom) {
    left = boxLeft;
    top = boxTop;
    right = boxRight;
    bottom = boxBottom;
    ClearBox();
}

void MaskCanvas::ClearBox() {
    if (left > right || top > bottom)
        return;
    for (int y = top; y <= bottom; ++y)
        std::memset(Row(y) + left, 0, static_cast<std::size_t>(right - left + 1));
}

void MaskCanvas::GrowBox(int boxLeft, int boxTop, int boxRight, int boxBottom) {
    const bool wasEmpty = left > right || top > bottom;
    for (int y = boxTop; y <= boxBottom; ++y) {
        std::uint8_t* row = Row(y);
        if (wasEmpty || y < top || y > bottom) {
            std::memset(row + boxLeft, 0, static_cast<std::size_t>(boxRight - boxLeft + 1));
            continue;
        }
        if (boxLeft < left)
            std::memset(row + boxLeft, 0, static_cast<std::size_t>(left - boxLeft));
        if (boxRight > right)
            std::memset(row + right + 1, 0, static_cast<std::size_t>(boxRight - right));
    }
    left = boxLeft;
    top = boxTop;
    right = boxRight;
    bottom = boxBottom;
}

void MaskCanvas::DrawLine(int x0, int y0, int x1, int y1, int side) {
    const int adx = std::abs(x1 - x0);
    const int ady = std::abs(y1 - y0);
    // Walk the major axis upwards whichever way the line was given, so that the two pieces sharing a
    // cut line (one draws it forwards, the other backwards) get the same pixels.
    if (ady > adx) {
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        std::vector<std::int32_t>& edge = Edge(side);
        const int sx = x1 >= x0 ? 1 : -1;
        int error = 2 * adx - ady;
        int x = x0;
        for (int y = y0; y <= y1; ++y) {
            Set(x, y);
            edge[y] = x;
            if (error > 0) {
                x += sx;
                error -= 2 * ady;
            }
            error += 2 * adx;
        }
        return;
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int low = std::min(y0, y1);
    const int high = std::max(y0, y1);
    for (int y = low; y <= high; ++y) {
        rowMinX[y] = INT_MAX;
        rowMaxX[y] = INT_MIN;
    }
    const int sy = y1 >= y0 ? 1 : -1;
    int error = 2 * ady - adx;
    int y = y0;
    for (int x = x0; x <= x1; ++x) {
        Set(x, y);
        rowMinX[y] = std::min(rowMinX[y], x);
        rowMaxX[y] = std::max(rowMaxX[y], x);
        if (error > 0) {
            y += sy;
            error -= 2 * adx;
        }
        error += 2 * ady;
    }
    // A shallow line bounds each row by its innermost pixel.
    std::vector<std::int32_t>& edge = Edge(side);
    const std::vector<std::int32_t>& inner = side == LeftBoundary ? rowMaxX : rowMinX;
    for (int row = low; row <= high; ++row)
        edge[row] = inner[row];
}

void MaskCanvas::QuarterEllipse(Quarter quarter, int x0, int y0, int x1, int y1) {
    left = std::min(left, x0);
    top = std::min(top, y0);
    right = std::max(right, x1);
    bottom = std::max(bottom, y1);
    const std::int64_t a = x1 - x0;
    const std::int64_t b = y1 - y0;
    if (a < 0 || b < 0)
        return;

    const bool leftHalf = quarter == Quarter::UpperLeft || quarter == Quarter::LowerLeft;
    const bool upperHalf = quarter == Quarter::UpperLeft || quarter == Quarter::UpperRight;
    const int centreX = leftHalf ? x1 : x0;
    const int centreY = upperHalf ? y1 : y0;
    const int outX = leftHalf ? -1 : 1;  // column step away from the vertical axis
    const int outY = upperHalf ? -1 : 1;  // row step away from the horizontal axis
    std::vector<std::int32_t>& edge = Edge(leftHalf ? LeftBoundary : RightBoundary);

    // Counters x (columns out from the axis) and y (rows out from the centre), all terms scaled by 4.
    const std::int64_t a2 = a * a;
    const std::int64_t b2 = b * b;
    std::int64_t x = 0;
    std::int64_t y = b;
    auto column = [&] { return centreX + outX * static_cast<int>(x); };
    auto row = [&] { return centreY + outY * static_cast<int>(y); };
    // The rows stay within the quarter; the columns are kept on the canvas as well.
    auto plot = [&] {
        const int c = column();
        if (c >= 0 && c < width)
            Set(c, row());
    };
    plot();
    edge[row()] = column();

    std::int64_t d = a2 + 4 * b2 - 4 * a2 * b;
    std::int64_t incX = 12 * b2;
    std::int64_t incY = 8 * a2 * (1 - b);
    while (a2 * (2 * y - 1) > 2 * b2 * (x + 1)) {
        if (d >= 0) {
            d += incY;
            incY += 8 * a2;
            --y;
            edge[row()] = centreX + outX * static_cast<int>(x + 1);
        }
        ++x;
        plot();
        d += incX;
        incX += 8 * b2;
    }

    d = b2 + 4 * (b2 * x * (x + 1) + a2 * (y - 1) * (y - 1) - a2 * b2);
    incX = 8 * b2 * (x + 1);
    incY = 4 * a2 * (3 - 2 * y);
    for (std::int64_t n = y; n > 0; --n) {
        if (d < 0) {
            ++x;
            d += incX;
            incX += 8 * b2;
        }
        d += incY;
        incY += 8 * a2;
        --y;
        edge[row()] = column();
        plot();
    }

    while (x < a) {
        ++x;
        plot();
    }
}

void MaskCanvas::FillSpans() {
    for (int y = top; y <= bottom; ++y) {
        const int from = std::max(leftEdge[y] + 1, 0);
        const int to = std::min(rightEdge[y] - 1, width - 1);
        if (from <= to)
            std::memset(Row(y) + from, MaskInside, static_cast<std::size_t>(to - from + 1));
    }
}

void MaskCanvas::OutlineRow(int y, int xa, int xb) {
    if (xa > xb)
        std::swap(xa, xb);
    std::memset(Row(y) + xa, MaskOutline, static_cast<std::size_t>(xb - xa + 1));
}

}  // namespace tolvi
