// A small anti-aliased software canvas for the frog video: filled shapes tested at 4 x 4 points per pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// Channels are fractions, 0 for dark and 1 for full, and the default is black. Blending works on
// these floats, and rounding to bytes waits until Rgb24, so many faint layers do not pile up
// rounding errors.
struct Colour {
    float r = 0, g = 0, b = 0;
};

// t = 0 gives a and t = 1 gives b. t is not limited, so a value outside 0..1 goes past the two
// colours; callers clamp where that could happen.
inline Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

struct Point {
    float x = 0, y = 0;
};

// Pixels are stored row by row from the top, and shapes go through Fill, which blends over what is
// there. The order of the calls is therefore the order of depth: later shapes lie in front.
class Canvas {
public:
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    // Sets every pixel from a function of its centre.
    void Paint(const std::function<Colour(float, float)>& colourAt) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = colourAt(x + 0.5f, y + 0.5f);
    }

    // Blends `colourAt` over the pixels of the box where `inside` holds, weighted by the share of the
    // pixel's 16 sample points inside and by `alpha`.
    void Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
              const std::function<Colour(float, float)>& colourAt, float alpha = 1.0f) {
        // The box is rounded outwards and cut to the canvas, so shapes may lie partly or wholly
        // outside it. For a box that misses the canvas the loops do not run. The box only saves
        // work; the shape itself comes from inside.
        const int left = std::max(0, static_cast<int>(std::floor(x0)));
        const int top = std::max(0, static_cast<int>(std::floor(y0)));
        const int right = std::min(width - 1, static_cast<int>(std::ceil(x1)));
        const int bottom = std::min(height - 1, static_cast<int>(std::ceil(y1)));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
                if (hits == 0)
                    continue;
                Colour& p = pixels[static_cast<std::size_t>(y) * width + x];
                // Coverage and alpha multiply: 8 of 16 points inside at alpha 0.5 mix in a quarter
                // of the new colour. The colour is asked for once, at the pixel's centre.
                p = Mix(p, colourAt(x + 0.5f, y + 0.5f), alpha * hits / 16.0f);
            }
    }

    void Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside, Colour c,
              float alpha = 1.0f) {
        Fill(
            x0, y0, x1, y1, inside, [c](float, float) { return c; }, alpha);
    }

    // An ellipse with radii rx, ry turned by `angle` radians about its centre.
    void Ellipse(float cx, float cy, float rx, float ry, float angle, Colour c, float alpha = 1.0f) {
        // A turned ellipse can reach its larger radius in any direction, so the box is a square of
        // that radius.
        const float r = std::max(rx, ry);
        Fill(cx - r, cy - r, cx + r, cy + r, InEllipse(cx, cy, rx, ry, angle), c, alpha);
    }

    static std::function<bool(float, float)> InEllipse(float cx, float cy, float rx, float ry, float angle) {
        const float ca = std::cos(angle), sa = std::sin(angle);
        return [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // Turns the offset back by the angle and divides by the radii, which reduces the test
            // to a unit circle. The radii must not be zero. The values are captured by copy, so
            // the returned function may outlive this call.
            const float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
            return u * u + v * v <= 1.0f;
        };
    }

    // A stroke of the given half width along a polyline, with round ends and joints.
    void Stroke(const std::vector<Point>& line, float halfWidth, Colour c, float alpha = 1.0f) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Point& p : line) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        const float h2 = halfWidth * halfWidth;
        // The whole polyline is tested as one shape, so a translucent stroke does not get denser
        // where its segments meet. An empty line leaves the box inverted and draws nothing; a
        // single point gives a disc.
        Fill(
            x0 - halfWidth, y0 - halfWidth, x1 + halfWidth, y1 + halfWidth,
            [&](float x, float y) {
                for (std::size_t i = 0; i + 1 < line.size(); ++i)
                    if (SegmentDistance2(line[i], line[i + 1], x, y) <= h2)
                        return true;
                return line.size() == 1 && SegmentDistance2(line[0], line[0], x, y) <= h2;
            },
            c, alpha);
    }

    // A filled polygon (even-odd rule).
    void Polygon(const std::vector<Point>& points, Colour c, float alpha = 1.0f) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Point& p : points) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        Fill(
            x0, y0, x1, y1, [&](float x, float y) { return InPolygon(points, x, y); }, c, alpha);
    }

    static bool InPolygon(const std::vector<Point>& points, float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Counts how often a ray to the right of the point crosses an edge. The first
            // condition holds only if the ends lie on different sides of y, so b.y - a.y cannot be
            // zero in the division. Starting j at the last point closes the outline.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    }

    static float SegmentDistance2(Point a, Point b, float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        float t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
        // Limiting t to the segment measures the distance to an end point beyond the ends, which
        // gives strokes their round caps. The result stays squared, so callers compare it with a
        // squared width and need no root.
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
        return ex * ex + ey * ey;
    }

    // The picture as 8-bit red, green, blue rows.
    std::vector<std::uint8_t> Rgb24() const {
        std::vector<std::uint8_t> out(pixels.size() * 3);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            out[i * 3] = Byte(pixels[i].r);
            out[i * 3 + 1] = Byte(pixels[i].g);
            out[i * 3 + 2] = Byte(pixels[i].b);
        }
        return out;
    }

    // Gives direct access without a bounds check; x and y must lie within the canvas.
    Colour& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Constant, so that they keep matching the size of pixels for the canvas's lifetime.
    const int width;
    const int height;

private:
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128. The clamp comes
    // first because converting a float outside the byte's range is undefined.
    static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    std::vector<Colour> pixels;
};
