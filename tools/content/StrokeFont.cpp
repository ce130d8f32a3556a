// Glyphs of the capitals the finish lettering uses, as polylines in a box 4 units wide and 6 high.
#include "StrokeFont.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Line = std::vector<QPointF>;

// One letter as the strokes a pen would make. Coordinates are in font units with y growing
// downwards, so 0 is the top of a capital and 6 its foot. Each entry of lines is drawn without
// lifting the pen and needs at least one point, since StrokeText reads line[0].
struct Glyph {
    char letter;
    double advance;
    std::vector<Line> lines;
};

// An elliptic arc from angle a0 to a1 in degrees (counter-clockwise, y up as on paper).
Line Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    Line line;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * std::numbers::pi / 180.0;
        // The sine is subtracted because y grows downwards here. An end angle below the start runs
        // clockwise: from 90 to -90 the arc starts at the top, passes the right side at step 8 and
        // ends at the bottom, as in the bowls of B and R.
        line.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
    }
    return line;
}

// The parts become one polyline, so a gap between the last point of a and the first of b is
// bridged by a straight segment.
Line Join(Line a, const Line& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Glyph>& Glyphs() {
    static const std::vector<Glyph> glyphs = {
        {'A', 4, {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}}},
        {'B',
         4,
         {Join(Join({{0, 3}, {0, 0}, {2.4, 0}}, Arc(2.4, 1.5, 1.4, 1.5, 90, -90)), {{0, 3}}),
          Join(Join({{0, 3}, {2.6, 3}}, Arc(2.6, 4.5, 1.4, 1.5, 90, -90)), {{0, 6}, {0, 3}})}},
        {'D', 4, {Join(Join({{0, 0}, {0, 6}, {1.4, 6}}, Arc(1.4, 3, 2.6, 3, -90, 90)), {{0, 0}})}},
        {'E', 4, {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'G', 4, {Join(Arc(2, 3, 2, 3, 40, 320), {{4, 3.6}, {2.2, 3.6}})}},
        {'I', 1, {{{0.5, 0}, {0.5, 6}}}},
        {'J', 4, {Join({{4, 0}, {4, 4.2}}, Arc(2, 4.2, 2, 1.8, 0, -180))}},
        {'L', 4, {{{0, 0}, {0, 6}, {4, 6}}}},
        {'N', 4, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', 4, {Arc(2, 3, 2, 3, 0, 360)}},
        {'R',
         4,
         {Join(Join({{0, 6}, {0, 0}, {2.4, 0}}, Arc(2.4, 1.6, 1.6, 1.6, 90, -90)), {{0, 3.2}}), {{2, 3.2}, {4, 6}}}},
        {'S', 4, {Join(Arc(2, 1.5, 2, 1.5, 20, 270), Arc(2, 4.5, 2, 1.5, 90, -160))}},
        {'T', 4, {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', 4, {Join(Join({{0, 0}, {0, 4}}, Arc(2, 4, 2, 2, 180, 360)), {{4, 0}})}},
        {'V', 4, {{{0, 0}, {2, 6}, {4, 0}}}},
        {'W', 5, {{{0, 0}, {1.2, 6}, {2.5, 2}, {3.8, 6}, {5, 0}}}},
        {'!', 1, {{{0.5, 0}, {0.5, 4}}, {{0.5, 5.9}, {0.5, 6}}}},
        {' ', 2, {}},
    };
    return glyphs;
}

}  // namespace

QPainterPath StrokeText(std::string_view text, double x, double y, double unit, double* width) {
    QPainterPath path;
    double pen = 0;
    constexpr double kSpacing = 1.6;
    for (char letter : text) {
        for (const Glyph& glyph : Glyphs()) {
            if (glyph.letter != letter)
                continue;
            for (const Line& line : glyph.lines) {
                path.moveTo(x + (pen + line[0].x()) * unit, y + line[0].y() * unit);
                for (std::size_t i = 1; i < line.size(); ++i)
                    path.lineTo(x + (pen + line[i].x()) * unit, y + line[i].y() * unit);
            }
            // A space has no lines but still moves the pen, by 2 + 1.6 units. A character without
            // a glyph does not reach this line and takes no room.
            pen += glyph.advance + kSpacing;
        }
    }
    // The gap after the last letter is taken off again. "WELL DONE!" has advances of 36 and ten
    // gaps of 1.6, so its width is 52 - 1.6 = 50.4 units; text without a known glyph gives 0.
    if (width != nullptr)
        *width = (pen > 0 ? pen - kSpacing : 0) * unit;
    return path;
}
