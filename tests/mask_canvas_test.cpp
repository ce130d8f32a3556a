// The mask canvas primitives: boundary lines, quarter ellipses, box clearing, merging knobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "puzzle/MaskCanvas.h"
#include "puzzle/MaskCodes.h"

using namespace tolvi;

namespace {

// Draws small shapes on canvases and checks what a drawing leaves behind: the codes in the pixel
// rows, and the per-row leftEdge and rightEdge entries that FillSpans reads to fill a region. The
// line and ellipse tests gather outline pixels into a sorted set of (x, y) pairs, so two drawings
// compare by plain equality whatever order their pixels were plotted in. The box, knob and span
// tests start from a canvas filled with a known code, so a stray write or a missing clear shows
// up. Box corners are inclusive throughout.
std::set<std::pair<int, int>> OutlinePixels(const MaskCanvas& canvas) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.Row(y)[x] == MaskOutline)
                pixels.insert({x, y});
    return pixels;
}

struct Segment {
    int x0, y0, x1, y1;
};

class Lines : public ::testing::TestWithParam<Segment> {};

TEST_P(Lines, BoundaryIsTheInnermostPixelOfEachRowAndDirectionDoesNotMatter) {
    const Segment s = GetParam();
    MaskCanvas forwards(40, 40), backwards(40, 40);
    forwards.DrawLine(s.x0, s.y0, s.x1, s.y1, LeftBoundary);
    // Drawing the same segment again as the other kind of boundary must hit the same pixels. It
    // fills rightEdge and leaves the leftEdge entries of the first call alone, so one canvas can
    // serve both edge checks below.
    forwards.DrawLine(s.x0, s.y0, s.x1, s.y1, RightBoundary);
    backwards.DrawLine(s.x1, s.y1, s.x0, s.y0, LeftBoundary);
    const auto pixels = OutlinePixels(forwards);
    EXPECT_EQ(pixels, OutlinePixels(backwards));
    EXPECT_TRUE(pixels.count({s.x0, s.y0}) && pixels.count({s.x1, s.y1}));
    // One pixel per step of the major axis, each next to the one before.
    const int major = std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    // For (2,3) to (30,9) the major axis is x with 28 steps, so 29 pixels are expected, spread
    // over seven rows. A gap or a doubled pixel at a step would change the count.
    EXPECT_EQ(static_cast<int>(pixels.size()), major + 1);
    for (int y = std::min(s.y0, s.y1); y <= std::max(s.y0, s.y1); ++y) {
        // The start values lie outside the 40-pixel canvas on the wrong sides, so a row without
        // pixels keeps lo above hi and stops at the assertion.
        int lo = 1000, hi = -1;
        for (const auto& [x, py] : pixels)
            if (py == y)
                lo = std::min(lo, x), hi = std::max(hi, x);
        ASSERT_LE(lo, hi) << "row " << y << " has no pixel";
        EXPECT_EQ(forwards.leftEdge[y], hi) << "row " << y;  // the region lies right of a left boundary
        EXPECT_EQ(forwards.rightEdge[y], lo) << "row " << y;
        EXPECT_EQ(backwards.leftEdge[y], hi) << "row " << y;
    }
    // The line stays within half a pixel of the true segment.
    for (const auto& [x, y] : pixels) {
        // The single-point segment has dx and dy both 0, and the division below would be 0/0.
        if (major == 0)
            break;
        const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
        // The cross product divided by the longer side is the distance measured along the minor
        // axis. For (2,3) to (30,9), pixel (4,3) gives |2*6 - 0*28| / 28 = 0.43. The 1e-9 in the
        // check lets exact half-pixel ties pass despite rounding.
        const double off = std::abs((x - s.x0) * dy - (y - s.y0) * dx) / std::max(std::abs(dx), std::abs(dy));
        EXPECT_LE(off, 0.5 + 1e-9) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, Lines,
                         ::testing::Values(Segment{2, 3, 30, 9}, Segment{30, 2, 3, 11}, Segment{5, 1, 9, 35},
                                           Segment{20, 30, 11, 2}, Segment{4, 4, 34, 34}, Segment{7, 7, 7, 7},
                                           Segment{3, 20, 36, 20}, Segment{12, 3, 12, 30}, Segment{1, 1, 38, 2}));

struct Ellipse {
    int a, b;
};

class QuarterEllipses : public ::testing::TestWithParam<Ellipse> {};

TEST_P(QuarterEllipses, FollowTheEllipseAndMirrorEachOther) {
    const auto [a, b] = GetParam();
    const int cx = 50, cy = 50;
    // With the centre at 50 on a 101-pixel canvas, mirroring maps x to 100 - x and stays on the
    // canvas. The longest half axis used, 45, still leaves 5 pixels of margin.
    MaskCanvas upperLeft(101, 101), upperRight(101, 101), lowerRight(101, 101), lowerLeft(101, 101);
    upperLeft.QuarterEllipse(Quarter::UpperLeft, cx - a, cy - b, cx, cy);
    upperRight.QuarterEllipse(Quarter::UpperRight, cx, cy - b, cx + a, cy);
    lowerRight.QuarterEllipse(Quarter::LowerRight, cx, cy, cx + a, cy + b);
    lowerLeft.QuarterEllipse(Quarter::LowerLeft, cx - a, cy, cx, cy + b);
    const auto ul = OutlinePixels(upperLeft);
    std::set<std::pair<int, int>> mirroredRight, mirroredLowerRight, mirroredLowerLeft;
    for (const auto& [x, y] : ul) {
        mirroredRight.insert({2 * cx - x, y});
        mirroredLowerRight.insert({2 * cx - x, 2 * cy - y});
        mirroredLowerLeft.insert({x, 2 * cy - y});
    }
    EXPECT_EQ(OutlinePixels(upperRight), mirroredRight);
    EXPECT_EQ(OutlinePixels(lowerRight), mirroredLowerRight);
    EXPECT_EQ(OutlinePixels(lowerLeft), mirroredLowerLeft);

    // From the top point to the far end of the centre row, within the quarter, each pixel touching the last.
    EXPECT_TRUE(ul.count({cx, cy - b}));
    EXPECT_TRUE(ul.count({cx - a, cy}));
    for (const auto& [x, y] : ul) {
        EXPECT_TRUE(x >= cx - a && x <= cx && y >= cy - b && y <= cy);
        // With both half axes 0 the quarter is a single pixel that has no neighbour to touch, so
        // it passes by itself.
        bool touches = ul.size() == 1;
        for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx)
                touches |= (nx != x || ny != y) && ul.count({nx, ny});
        EXPECT_TRUE(touches) << x << "," << y;
    }
    // Each row's edge entry is its pixel nearest the vertical axis, within a pixel of the true curve.
    for (int y = cy - b; y <= cy; ++y) {
        int nearest = -1;
        for (const auto& [x, py] : ul)
            if (py == y)
                nearest = std::max(nearest, x);
        ASSERT_GE(nearest, 0) << "row " << y;
        EXPECT_EQ(upperLeft.leftEdge[y], nearest) << "row " << y;
        EXPECT_EQ(upperRight.rightEdge[y], 2 * cx - nearest) << "row " << y;
        // A flat ellipse has no rows to scale by, and curveX would divide by zero.
        if (b > 0) {
            // The curve enters a row at its edge half a row nearer the centre than the row's middle.
            auto curveX = [&](double rowsOut) {
                // The clamp keeps the square root real at both ends. On the centre row -0.5
                // becomes 0 and gives the full width a; on the top row b + 0.5 becomes 1 and gives
                // 0.
                const double t = std::clamp(rowsOut / b, 0.0, 1.0);
                return a * std::sqrt(1 - t * t);
            };
            // For a = b = 10 at the top row, the inner bound is 10 * sqrt(1 - 0.95 * 0.95) + 1,
            // about 4.1 pixels from the axis.
            EXPECT_LE(cx - nearest, curveX(cy - y - 0.5) + 1.0) << "row " << y;
            EXPECT_GE(cx - nearest, curveX(cy - y + 0.5) - 1.0) << "row " << y;
        }
    }
    EXPECT_LE(upperLeft.left, cx - a);
    EXPECT_LE(upperLeft.top, cy - b);
    EXPECT_GE(upperLeft.right, cx);
    EXPECT_GE(upperLeft.bottom, cy);
}

INSTANTIATE_TEST_SUITE_P(Canvas, QuarterEllipses,
                         ::testing::Values(Ellipse{10, 10}, Ellipse{25, 8}, Ellipse{6, 30}, Ellipse{1, 1},
                                           Ellipse{0, 7}, Ellipse{9, 0}, Ellipse{0, 0}, Ellipse{40, 3},
                                           Ellipse{2, 45}));

// A canvas whose every pixel holds `fill`.
MaskCanvas Filled(int w, int h, std::uint8_t fill) {
    MaskCanvas canvas(w, h);
    // One memset suffices because the rows lie back to back, width bytes apart.
    std::memset(canvas.pixels.get(), fill, static_cast<std::size_t>(w) * h);
    return canvas;
}

TEST(MaskCanvas, BoxesClearOnlyTheirOwnPixels) {
    MaskCanvas canvas = Filled(20, 10, 7);
    canvas.SetBox(5, 2, 9, 4);
    // This mark sits inside the first box. It survives only if GrowBox clears the added margin and
    // leaves the old area alone.
    canvas.Row(3)[6] = MaskInside;
    canvas.GrowBox(3, 1, 12, 6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool grown = x >= 3 && x <= 12 && y >= 1 && y <= 6;
            const std::uint8_t expected = !grown ? 7 : (x == 6 && y == 3 ? MaskInside : 0);
            EXPECT_EQ(canvas.Row(y)[x], expected) << x << "," << y;
        }
    EXPECT_EQ(canvas.left, 3);
    EXPECT_EQ(canvas.bottom, 6);
}

TEST(MaskCanvas, AddingAKnobWipesTheCutLineAndCuttingLeavesItsOutline) {
    // One row: piece codes against knob codes, for every pairing.
    const std::uint8_t piece[9] = {0, 0, 0, 160, 160, 160, 255, 255, 255};
    const std::uint8_t knob[9] = {0, 160, 255, 0, 160, 255, 0, 160, 255};
    // Adding keeps the larger of the two codes, so 255 overrides 160 from either side and the line
    // between piece and knob vanishes.
    const std::uint8_t added[9] = {0, 160, 255, 160, 160, 255, 255, 255, 255};
    // Cutting goes by the knob's code: 0 keeps the piece, 160 lowers it to at most 160, and 255
    // clears it. A piece pixel of 255 under a knob's 160 therefore becomes the new outline.
    const std::uint8_t cut[9] = {0, 0, 0, 160, 160, 0, 255, 160, 0};
    for (bool adding : {true, false}) {
        MaskCanvas p = Filled(11, 1, 0), k = Filled(11, 1, 0);
        p.SetBox(1, 0, 9, 0);
        k.SetBox(1, 0, 9, 0);
        // The codes go in after SetBox, which would clear them.
        std::memcpy(p.Row(0) + 1, piece, 9);
        std::memcpy(k.Row(0) + 1, knob, 9);
        if (adding)
            p.AddShape(k);
        else
            p.CutShape(k);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(p.Row(0)[i + 1], adding ? added[i] : cut[i]) << (adding ? "add " : "cut ") << i;
    }
}

TEST(MaskCanvas, AddingGrowsTheBoxAndCuttingKeepsIt) {
    MaskCanvas p = Filled(30, 30, 9), k = Filled(30, 30, 0);
    p.SetBox(10, 10, 19, 19);
    k.SetBox(15, 5, 25, 12);
    k.Row(6)[20] = MaskInside;
    // A second piece with the same box is needed because AddShape changes p's box.
    MaskCanvas q = Filled(30, 30, 9);
    q.SetBox(10, 10, 19, 19);
    q.CutShape(k);
    EXPECT_EQ(q.top, 10);
    EXPECT_EQ(q.right, 19);
    EXPECT_EQ(q.Row(6)[20], 9);  // outside the piece's box nothing is touched
    p.AddShape(k);
    EXPECT_EQ(p.left, 10);
    EXPECT_EQ(p.top, 5);
    EXPECT_EQ(p.right, 25);
    EXPECT_EQ(p.bottom, 19);
    EXPECT_EQ(p.Row(6)[20], MaskInside);
    // (11, 5) lies in neither original box but in the box that encloses both, so its 9 has to be
    // cleared too.
    EXPECT_EQ(p.Row(5)[11], 0);  // the new strip is cleared
    EXPECT_EQ(p.Row(25)[11], 9);
}

TEST(MaskCanvas, SpansFillStrictlyBetweenTheBoundaries) {
    MaskCanvas canvas = Filled(12, 4, 0);
    canvas.SetBox(0, 0, 11, 3);
    // Row 0 has boundaries 1 and 8 and fills columns 2 to 7. Adjacent boundaries (5, 6) and
    // coinciding ones (3, 3) leave nothing between them.
    const int lefts[4] = {1, 5, 5, 3};
    const int rights[4] = {8, 6, 7, 3};
    for (int y = 0; y < 4; ++y)
        canvas.leftEdge[y] = lefts[y], canvas.rightEdge[y] = rights[y];
    canvas.FillSpans();
    const char* expected[4] = {"..******....", "............", "......*.....", "............"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(canvas.Row(y)[x], expected[y][x] == '*' ? MaskInside : 0) << x << "," << y;
}

TEST(MaskCanvas, PicturePositionsTruncateAndStayOnTheCanvas) {
    const MaskCanvas canvas(640, 480);
    EXPECT_EQ(canvas.PixelX(0.5f), 320);
    EXPECT_EQ(canvas.PixelX(1.0f / 7), 91);
    EXPECT_EQ(canvas.PixelX(1.0f), 639);
    EXPECT_EQ(canvas.PixelY(1.0000001f), 479);
    EXPECT_EQ(canvas.PixelX(-0.01f), 0);
    // Converting NaN or 1e30 straight to int is undefined in C++, so the limits have to apply
    // while the value is still a float.
    EXPECT_EQ(canvas.PixelY(std::nanf("")), 0);
    EXPECT_EQ(canvas.PixelY(1e30f), 479);
}

}  // namespace
