// The frog video's picture: a pond at evening, a frog on a lily pad who Blinks, breathes, croaks and
// catches a fly, lily pads and a flower bobbing, rings on the water, reeds swaying.
#include "FrogScene.h"

#include <cstdint>

#include "Timeline.h"

namespace {

// Most of these colours are pairs for Mix: the ends of the sky and water gradients and the lit and
// shaded sides of frog and pads.
const Colour skyTop = Rgb(104, 164, 226), skyLow = Rgb(252, 222, 172);
const Colour waterHigh = Rgb(126, 184, 194), waterLow = Rgb(30, 88, 112);
const Colour frogLight = Rgb(128, 204, 84), frogMid = Rgb(92, 170, 64), frogDark = Rgb(62, 128, 48);
const Colour padLight = Rgb(96, 172, 70), padDark = Rgb(46, 116, 50);
// The row where sky meets water. Background, FarShore and Shimmer measure from it, so moving it
// shifts the shore and stretches the water, while the pads and the frog keep their own fixed
// places.
constexpr float Horizon = 176;

// A fixed sequence of pseudo-random numbers in 0..1, the same on every frame.
struct Scatter {
    std::uint32_t state;
    float Next() {
        // Unsigned overflow wraps by definition, which the sequence relies on. The upper 24 bits
        // divided by 2^24 fit a float exactly, so the result can be 0 but stays below 1.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0f;
    }
};

// Brings a time that is up to one loop too early back into the loop. A drop falling 2 seconds from
// now gives LoopSeconds - 2, the age of the same drop in the previous round, so its rings carry on
// across the seam.
float Wrap(float t) { return std::fmod(t + LoopSeconds, LoopSeconds); }

void Background(Canvas& c, float t) {
    const float sunX = 500, sunY = 92;
    // Paint overwrites the whole canvas, which is why the background has to come first and nothing
    // of an earlier frame shows through.
    c.Paint([&](float x, float y) {
        if (y < Horizon) {
            Colour sky = Mix(skyTop, skyLow, std::pow(y / Horizon, 1.4f));
            const float d2 = (x - sunX) * (x - sunX) + (y - sunY) * (y - sunY);
            return Mix(sky, Rgb(255, 240, 200), 0.55f * std::exp(-d2 / (2 * 70.0f * 70.0f)));
        }
        const float u = (y - Horizon) / (c.height - Horizon);
        Colour water = Mix(waterHigh, waterLow, std::pow(u, 0.7f));
        // The sun's glow lies on the water as a long soft column.
        const float glow = std::exp(-(x - sunX) * (x - sunX) / (2 * 30.0f * 30.0f)) * (1 - u) * 0.45f;
        // The factor 1 - u in the glow lets it fade out towards the bottom edge, where u reaches
        // 1.
        return Mix(water, Rgb(255, 226, 170), glow);
    });
    c.Ellipse(sunX, sunY, 24, 24, 0, Rgb(255, 246, 214));
    // Clouds, barely drifting.
    const float clouds[][3] = {{140, 70, 1.0f}, {330, 42, 0.8f}, {600, 120, 0.6f}};
    for (const auto& cl : clouds) {
        const float x = cl[0] + 5 * Wave(t, 1, cl[1]), y = cl[1], s = cl[2];
        static const float blobs[][4] = {{-38, 6, 26, 14}, {0, 0, 36, 20}, {34, 5, 28, 15}};
        for (const auto& blob : blobs)
            c.Ellipse(x + blob[0] * s, y + blob[1] * s, blob[2] * s, blob[3] * s, 0, Rgb(255, 248, 238), 0.8f);
    }
}

void FarShore(Canvas& c) {
    // Starting from the same seed on each call puts the trees in the same places in every frame.
    // Another Next call in the loop would shift the values of the trees after it.
    Scatter r{7};
    for (int i = 0; i < 26; ++i) {
        const float x = i * 26.0f + r.Next() * 14 - 10, rad = 16 + r.Next() * 20;
        const Colour tree = Mix(Rgb(48, 92, 62), Rgb(74, 122, 70), r.Next());
        c.Ellipse(x, Horizon - rad * 0.55f, rad, rad * 0.8f, 0, tree);
        // Its reflection: flattened, faint and bluish.
        c.Ellipse(x, Horizon + rad * 0.45f, rad, rad * 0.5f, 0, Mix(tree, waterHigh, 0.55f), 0.45f);
    }
    // The strip hides the seam between trees and reflections. Fill rounds its box out to whole
    // pixels, so the test inside sets the exact edges, from 6 above the horizon to 1 below.
    c.Fill(
        0, Horizon - 6, c.width, Horizon + 2, [](float, float y) { return y >= Horizon - 6 && y <= Horizon + 1; },
        Rgb(96, 140, 66));
}

void Shimmer(Canvas& c, float t) {
    Scatter r{11};
    for (int i = 0; i < 70; ++i) {
        const float y = Horizon + 10 + std::pow(r.Next(), 0.8f) * (c.height - Horizon - 10);
        // Runs from near 0 at the horizon to 1 at the bottom edge. Length and thickness grow with
        // it, so the glints look nearer towards the viewer.
        const float depth = (y - Horizon) / (c.height - Horizon);
        const float x = r.Next() * c.width + 6 * Wave(t, 2, r.Next() * 6);
        const float length = (6 + r.Next() * 20) * (0.4f + depth);
        // A whole number from 1 to 4, because Next stays below 1.
        const int times = 1 + static_cast<int>(r.Next() * 4);
        const float alpha = 0.32f * (0.5f + 0.5f * Wave(t, times, r.Next() * 6));
        c.Stroke({{x - length / 2, y}, {x + length / 2, y}}, 0.6f + depth, Rgb(214, 238, 242), alpha);
    }
}

void Ring(Canvas& c, float cx, float cy, float rx, float ry, float width, float alpha) {
    // Leaves out rings too faint to see. The second condition keeps the inner ellipse's radii
    // above zero, which InEllipse needs for its divisions.
    if (alpha <= 0.01f || rx <= width)
        return;
    const auto outer = Canvas::InEllipse(cx, cy, rx, ry, 0);
    // The height shrinks in proportion to the width, so the ring is thinner at top and bottom,
    // like a flat circle seen at an angle. With rx 38, ry 11.4 and width 1.6 it is 1.6 thick at
    // the sides and 0.48 at the top.
    const auto inner = Canvas::InEllipse(cx, cy, rx - width, ry - width * ry / rx, 0);
    c.Fill(
        cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) { return outer(x, y) && !inner(x, y); },
        Rgb(222, 242, 246), alpha);
}

void Ripples(Canvas& c, float t, float padBob) {
    for (const Drop& d : drops) {
        const float age = Wrap(t - d.time);
        for (int k = 0; k < 3; ++k) {
            // The three rings of a drop start 0.35 seconds apart and live 3 seconds. One second
            // after its start a ring has rx = 38 and an alpha of about 0.37, and it has faded to
            // nothing by the time it is dropped.
            const float a = age - k * 0.35f;
            if (a < 0 || a > 3)
                continue;
            const float rx = 4 + 34 * a;
            Ring(c, d.x, d.y, rx, rx * 0.3f, 1.6f, 0.55f * (1 - a / 3));
        }
    }
    // Slow rings around the frog's pad, three to a loop.
    for (int k = 0; k < 2; ++k) {
        // A ring takes 4 seconds to spread, and the two are half of that apart. The alpha reaches
        // 0 as the phase does its jump from 1 back to 0, so the restart is not seen. The circles
        // share padBob with the pad they surround.
        const float a = Wrap(t + k * 2.0f) / 4.0f;
        const float phase = a - std::floor(a);
        Ring(c, 330, 402 + padBob, 168 + 40 * phase, 52 + 12 * phase, 2.0f, 0.35f * (1 - phase));
    }
}

// A lily pad: a flattened disc with a notch, a darker rim and veins.
void Pad(Canvas& c, float cx, float cy, float rx, float ry, float notchAngle) {
    c.Ellipse(cx + rx * 0.04f, cy + ry * 0.18f, rx, ry, 0, Rgb(20, 60, 70), 0.3f);
    const auto disc = Canvas::InEllipse(cx, cy, rx, ry, 0);
    const auto notch = [=](float x, float y) {
        const float a = std::atan2((y - cy) / ry, (x - cx) / rx);
        float d = std::fabs(a - notchAngle);
        d = std::min(d, 2 * pi - d);
        return d < 0.16f;
    };
    c.Fill(
        cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) { return disc(x, y) && !notch(x, y); }, padDark);
    // The lighter top is a little smaller and higher than the dark disc beneath, so the dark one
    // shows as a rim that is thicker at the front.
    const auto top = Canvas::InEllipse(cx, cy - ry * 0.06f, rx * 0.94f, ry * 0.86f, 0);
    c.Fill(
        cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) { return top(x, y) && !notch(x, y); },
        [&](float x, float y) {
            return Mix(padLight, padDark, std::clamp(0.5f + (y - cy) / ry * 0.4f - (x - cx) / rx * 0.15f, 0.0f, 1.0f));
        });
    for (int v = 0; v < 9; ++v) {
        // Nine veins share eight gaps, from 0.45 radians after the notch round to 0.45 before it,
        // so none runs into the cut.
        const float a = notchAngle + 0.45f + v * (2 * pi - 0.9f) / 8;
        c.Stroke({{cx, cy}, {cx + std::cos(a) * rx * 0.85f, cy + std::sin(a) * ry * 0.82f}}, 0.7f, padLight, 0.5f);
    }
}

void Flower(Canvas& c, float cx, float cy) {
    for (int ring = 0; ring < 2; ++ring)
        for (int p = 0; p < 8; ++p) {
            // The inner ring is turned by half a petal's spacing, so its petals lie between the
            // outer ones. It is drawn second and sits higher, which makes the flower look cupped.
            const float a = p * pi / 4 + ring * pi / 8;
            const float reach = ring == 0 ? 13.0f : 8.0f;
            const float px = cx + std::cos(a) * reach, py = cy + std::sin(a) * reach * 0.45f - (ring ? 5 : 2);
            c.Ellipse(px, py, ring ? 9.0f : 13.0f, ring ? 4.5f : 5.5f, std::atan2(std::sin(a) * 0.45f, std::cos(a)),
                      ring ? Rgb(255, 222, 234) : Rgb(240, 160, 196));
        }
    c.Ellipse(cx, cy - 6, 5, 3.5f, 0, Rgb(250, 210, 70));
}

// When visible is false, at is not used: the frog looks at a fixed point and the fly is not drawn.
struct FlyState {
    bool visible;
    Point at;
};

// The fly's route through the loop; hidden while it is being eaten and until a new one comes.
Point FlyRoute(float t) {
    struct Key {
        float time, x, y;
    };
    static const Key keys[] = {{0, 470, 128},    {1.2f, 400, 96},   {2.4f, 250, 120}, {3.4f, 186, 204},
                               {4.4f, 330, 205}, {5.55f, 468, 288}, {6.8f, 660, 90},  {8.0f, 700, 118},
                               {9.5f, 565, 80},  {10.8f, 520, 118}};
    constexpr int n = sizeof keys / sizeof keys[0];
    // Finds the last key that is not later than t. At t = 5 that is the key at 4.4, and u becomes
    // 0.6 / 1.15, about 0.52.
    int i = n - 1;
    while (i > 0 && keys[i].time > t)
        --i;
    const Key& k1 = keys[i];
    // The neighbours wrap round, so the stretch after the last key leads back to the first, which
    // it reaches at LoopSeconds. t itself is not wrapped and has to lie within one loop.
    const Key& k2 = keys[(i + 1) % n];
    const Key& k0 = keys[(i + n - 1) % n];
    const Key& k3 = keys[(i + 2) % n];
    const float end = i + 1 < n ? k2.time : LoopSeconds;
    const float u = (t - k1.time) / (end - k1.time);
    // A Catmull-Rom spline: it gives p1 at u = 0 and p2 at u = 1, so the fly passes through the
    // keys, and the outer two points shape the bend. The small waves added below make it buzz
    // around that path.
    auto spline = [u](float p0, float p1, float p2, float p3) {
        return 0.5f * (2 * p1 + (p2 - p0) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u +
                       (3 * p1 - p0 - 3 * p2 + p3) * u * u * u);
    };
    return {spline(k0.x, k1.x, k2.x, k3.x) + 3 * Wave(t, 37), spline(k0.y, k1.y, k2.y, k3.y) + 2.5f * Wave(t, 53, 1)};
}

Point Lerp(Point a, Point b, float u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; }

void Fly(Canvas& c, Point at, int frame) {
    // The wings switch between two angles from one frame to the next. They are drawn before the
    // body, which covers their roots.
    const float flap = (frame % 2) ? 0.9f : 0.3f;
    c.Ellipse(at.x + 2.5f, at.y - 6.5f, 10, 4.5f, -flap, Rgb(236, 244, 255), 0.7f);
    c.Ellipse(at.x - 2.5f, at.y - 6.5f, 10, 4.5f, pi + flap, Rgb(236, 244, 255), 0.7f);
    c.Ellipse(at.x, at.y, 7.5f, 5, 0, Rgb(42, 42, 52));
    c.Ellipse(at.x - 7.5f, at.y - 1, 4.2f, 4.2f, 0, Rgb(36, 36, 44));
    c.Ellipse(at.x - 9.2f, at.y - 2.2f, 1.7f, 1.7f, 0, Rgb(190, 40, 40));
    c.Ellipse(at.x + 1, at.y - 1.5f, 2.5f, 1.2f, 0, Rgb(120, 130, 150), 0.8f);
}

void Eye(Canvas& c, float ex, float ey, Point look, float closed) {
    c.Ellipse(ex, ey, 25, 24, 0, frogMid);
    c.Ellipse(ex - 4, ey - 6, 14, 10, -0.4f, frogLight, 0.6f);
    c.Ellipse(ex, ey + 1, 18.5f, 18.5f, 0, Rgb(252, 252, 240));
    float dx = look.x - ex, dy = look.y - ey;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Moves the iris 6 pixels towards the target, however far away that is. Its radius of 11 then
    // reaches 17, inside the white's 18.5. For a target 30 to the right and 40 down the shift is
    // (3.6, 4.8). The test avoids dividing by zero when the target is at the eye's centre.
    if (d > 1) {
        dx = dx / d * 6;
        dy = dy / d * 6;
    }
    c.Ellipse(ex + dx, ey + 1 + dy, 11, 11, 0, Rgb(222, 178, 54));
    c.Ellipse(ex + dx, ey + 1 + dy, 7.5f, 6, 0, Rgb(20, 24, 20));
    c.Ellipse(ex + dx - 4, ey + dy - 4, 3.2f, 3.2f, 0, Rgb(255, 255, 255));
    // The upper lid: always a little down, all the way in a blink.
    const float r = 19.5f, top = ey + 1 - r, edge = top + (0.14f + 0.86f * closed) * 2 * r;
    const auto ball = Canvas::InEllipse(ex, ey + 1, r, r, 0);
    c.Fill(
        ex - r, top, ex + r, edge, [&](float x, float y) { return ball(x, y) && y <= edge; },
        [&](float, float y) { return Mix(frogLight, frogMid, (y - top) / (2 * r)); });
    const float h = edge - (ey + 1);
    if (std::fabs(h) < r) {
        // Half the width of the eyeball at the lid's edge, by Pythagoras, so that the dark line
        // ends on the ball's outline. The test above keeps the root's argument positive; with the
        // eye fully shut the edge has no width left.
        const float w = std::sqrt(r * r - h * h);
        c.Stroke({{ex - w, edge}, {ex + w, edge}}, 1.3f, frogDark);
    }
}

float Blink(float t) {
    float closed = 0;
    for (const auto& b : Blinks)
        closed = std::max(closed, Bump(t, b[0], b[1]));
    return closed;
}

float ThroatSwell(float t) {
    float swell = 0;
    for (const auto& cr : croaks) {
        const float mid = (cr[0] + cr[1]) / 2;
        // Each croak is two swellings, the second a little weaker. The first ends 0.02 seconds
        // after the second begins.
        swell = std::max({swell, Bump(t, cr[0], mid + 0.02f), 0.9f * Bump(t, mid, cr[1])});
    }
    return swell;
}

// Built from back to front: hind legs, body, front legs, throat, head, face, eyes. Left and right
// parts come from side = -1 and 1 about the middle at x = 330. The bob is added to the y positions
// so that the frog rides on its pad.
void Frog(Canvas& c, float t, float bob, const FlyState& fly) {
    const float y0 = bob;
    const float breathe = 1 + 0.05f * Wave(t, 6);
    // Starts at 0 when the tongue is back. The absolute value turns 2.2 waves a second into 4.4
    // bites; cheeks, smile and eyelids all follow this value.
    const float chew = (t > TongueBack && t < ChewEnd) ? std::fabs(std::sin((t - TongueBack) * 2 * pi * 2.2f)) : 0;
    // Back legs and feet.
    for (int side : {-1, 1}) {
        c.Ellipse(330 + side * 70, 374 + y0, 50, 32, side * 0.35f, frogDark);
        c.Ellipse(330 + side * 74, 370 + y0, 40, 22, side * 0.35f, frogMid, 0.6f);
        for (int toe = 0; toe < 3; ++toe)
            c.Ellipse(330 + side * (112 + toe * 8), 398 + y0 + toe * 2, 9, 4.5f, side * (0.2f + toe * 0.25f), frogDark);
    }
    // Body, belly and the spots on the back.
    c.Fill(250, 290 + y0, 410, 410 + y0, Canvas::InEllipse(330, 352 + y0, 80, 58 * (0.98f + 0.02f * breathe), 0),
           [&](float, float y) { return Mix(frogLight, frogMid, std::clamp((y - 300 - y0) / 100, 0.0f, 1.0f)); });
    c.Ellipse(330, 374 + y0, 50 * breathe, 28 * breathe, 0, Rgb(214, 226, 148));
    for (const auto& s : {Point{282, 340}, Point{378, 336}, Point{300, 366}, Point{366, 364}})
        c.Ellipse(s.x, s.y + y0, 8, 5.5f, 0.3f, frogDark, 0.55f);
    // Front legs with round toes.
    for (int side : {-1, 1}) {
        c.Stroke({{330.0f + side * 32, 352 + y0}, {330.0f + side * 40, 396 + y0}}, 10, frogMid);
        for (int toe = -1; toe <= 1; ++toe)
            c.Ellipse(330 + side * 40 + toe * 7, 400 + y0, 4.2f, 3.2f, 0, frogLight);
    }
    // The throat sac when it croaks.
    const float swell = ThroatSwell(t);
    if (swell > 0.01f) {
        // The sac has to be drawn before the head, which hides its upper part. At a tiny swell it
        // ends near y = 344, behind the head that reaches down to 348; at full swell it hangs down
        // to 378.
        c.Ellipse(330, 334 + y0 + 10 * swell, 30 + 26 * swell, 10 + 24 * swell, 0, Rgb(236, 230, 176));
        c.Ellipse(318, 328 + y0 + 6 * swell, 10 + 8 * swell, 4 + 6 * swell, -0.3f, Rgb(255, 255, 230), 0.6f);
    }
    // Head, cheeks (rounder while chewing), nostrils, smile.
    const float cheeks = 3 * chew;
    c.Fill(250, 250 + y0, 410, 350 + y0, Canvas::InEllipse(330, 302 + y0, 74 + cheeks, 46 + cheeks * 0.3f, 0),
           [&](float, float y) { return Mix(frogLight, frogMid, std::clamp((y - 262 - y0) / 80, 0.0f, 1.0f)); });
    c.Ellipse(306, 286 + y0, 30, 12, -0.2f, Rgb(255, 255, 255), 0.12f);
    for (int side : {-1, 1})
        c.Ellipse(330 + side * (48 + cheeks), 317 + y0, 10, 6, 0, Rgb(250, 150, 160), 0.7f);
    c.Ellipse(320, 292 + y0, 2.6f, 1.8f, 0, frogDark);
    c.Ellipse(340, 292 + y0, 2.6f, 1.8f, 0, frogDark);
    std::vector<Point> smile;
    for (int i = 0; i <= 16; ++i) {
        const float u = i / 16.0f * 2 - 1;
        // A parabola that is deepest in the middle, at 321 when not chewing. The sixth power stays
        // near 0 until close to the ends, where it lifts the corners by 4 pixels to 310.
        smile.push_back({330 + u * 46, 314 + y0 + (1 - u * u) * (7 + 3 * chew) - std::pow(std::fabs(u), 6.0f) * 4});
    }
    c.Stroke(smile, 1.8f, Rgb(40, 88, 40));
    // Eyes follow the fly while there is one.
    const Point look = fly.visible ? fly.at : Point{330, 420};
    // Chewing narrows the eyes by up to about a third, and a blink during it can still close them
    // further.
    const float closed = std::max(Blink(t), 0.35f * chew);
    Eye(c, 292, 262 + y0, look, closed);
    Eye(c, 368, 262 + y0, look, closed);
}

void Reed(Canvas& c, float baseX, float topX, float topY, float phase, float t, bool cattail, Colour colour) {
    std::vector<Point> stalk;
    const float sway = 7 * Wave(t, 4, phase) + 3 * Wave(t, 9, phase * 2);
    for (int i = 0; i <= 12; ++i) {
        const float u = i / 12.0f;
        // Sway and lean grow with the square of u, so the root stands still and upright while the
        // tip moves most. The stalk starts 4 pixels below the picture, which keeps its round end
        // out of sight.
        stalk.push_back({baseX + (topX - baseX) * u * u + sway * u * u, c.height + 4 - (c.height + 4 - topY) * u});
    }
    c.Stroke(stalk, 2.2f, colour);
    if (cattail) {
        const Point a = stalk[9], b = stalk[11];
        // The head lies between 75 and 92 percent of the stalk. Its long radius is the vertical
        // one, so the angle is measured from straight up and is 0 for an upright stalk.
        c.Ellipse((a.x + b.x) / 2, (a.y + b.y) / 2, 5.5f, 19, std::atan2(b.x - a.x, a.y - b.y), Rgb(118, 72, 40));
    }
}

void Leaf(Canvas& c, float baseX, float tipX, float tipY, float phase, float t, Colour colour) {
    const float sway = 5 * Wave(t, 4, phase);
    std::vector<Point> blade;
    for (int side : {-1, 1})
        for (int i = 0; i <= 10; ++i) {
            // Goes up the left edge and back down the right one, so the points form a closed
            // outline in order. At the top half is 0 and both edges meet in the tip; at the root
            // the leaf is 14 pixels wide.
            const int k = side < 0 ? i : 10 - i;
            const float u = k / 10.0f;
            const float half = 7 * (1 - u);
            blade.push_back({baseX + (tipX - baseX) * u * u + sway * u * u + side * half,
                             c.height + 4 - (c.height + 4 - tipY) * u});
        }
    c.Polygon(blade, colour);
}

void Reeds(Canvas& c, float t) {
    const Colour dark = Rgb(58, 102, 48), light = Rgb(92, 138, 58);
    // Some tips lie outside the picture, like this one at x = -10; Fill cuts them off at the edge.
    Leaf(c, 20, -10, 250, 0.3f, t, dark);
    Reed(c, 40, 52, 168, 0.0f, t, true, dark);
    Reed(c, 62, 88, 206, 1.3f, t, true, light);
    Leaf(c, 70, 110, 300, 2.1f, t, light);
    Reed(c, 14, 8, 230, 2.4f, t, false, light);
    Leaf(c, 610, 650, 240, 0.9f, t, dark);
    Reed(c, 598, 580, 180, 0.7f, t, true, dark);
    Reed(c, 622, 628, 214, 2.0f, t, true, light);
    Leaf(c, 580, 540, 320, 2.8f, t, light);
}

void Vignette(Canvas& c) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const float dx = (x - c.width / 2.0f) / (c.width / 2.0f), dy = (y - c.height / 2.0f) / (c.height / 2.0f);
            // The middle keeps its brightness. In the corners the squared distances add up to
            // about 2, which leaves 78 percent, and at the middle of an edge about 92 percent is
            // left.
            const float k = 1 - 0.22f * std::pow((dx * dx + dy * dy) / 2, 1.5f);
            Colour& p = c.At(x, y);
            p = {p.r * k, p.g * k, p.b * k};
        }
}

}  // namespace

// Works out where the fly and the tongue are, then paints the layers from back to front. The
// picture depends on the frame number alone, so frames can be drawn in any order.
void DrawFrogScene(Canvas& c, int frame) {
    const float t = frame / static_cast<float>(FramesPerSecond);
    // Ripples, pad, frog and mouth share this value; separate ones would let the frog slide on its
    // pad or the tongue leave the mouth.
    const float padBob = 1.8f * Wave(t, 4);
    const Point mouth{330, 318 + padBob};

    FlyState fly{true, FlyRoute(t)};
    Point tongueTip{};
    bool tongue = false;
    if (t >= TongueOut && t < TongueBack) {
        // The fly's place at the moment the tongue starts. It is the same for the whole catch, so
        // the fly hovers there instead of flying on, and the tongue has a steady goal.
        const Point target = FlyRoute(TongueOut);
        tongue = true;
        if (t < TongueHit) {
            fly.at = {target.x + 2 * Wave(t, 37), target.y + 2 * Wave(t, 53)};
            // The share of the time gone by moves the tip from the mouth at TongueOut to the fly
            // at TongueHit.
            tongueTip = Lerp(mouth, fly.at, (t - TongueOut) / (TongueHit - TongueOut));
        } else {
            // The power makes the way back quick at first: after half the time the tip has covered
            // about 62 percent. The fly then takes the tip's position and is carried to the mouth.
            tongueTip = Lerp(target, mouth, std::pow((t - TongueHit) / (TongueBack - TongueHit), 0.7f));
            fly.at = tongueTip;
        }
    } else if (t >= TongueBack && t < FlyReturns) {
        fly.visible = false;
    }

    Background(c, t);
    FarShore(c);
    Shimmer(c, t);
    Ripples(c, t, padBob);
    Pad(c, 200, 250 + 1.2f * Wave(t, 4, 2.0f), 34, 9, 0.5f);
    Pad(c, 604, 232 + 1.0f * Wave(t, 4, 3.0f), 28, 7, 2.4f);
    Pad(c, 116, 304 + 1.5f * Wave(t, 4, 1.0f), 56, 16, 0.3f);
    const float flowerBob = 1.5f * Wave(t, 4, 4.0f);
    Pad(c, 532, 334 + flowerBob, 72, 20, 2.8f);
    Flower(c, 520, 328 + flowerBob);
    Pad(c, 330, 402 + padBob, 166, 50, 0.35f);
    Frog(c, t, padBob, fly);
    Pad(c, 500, 458 + 1.4f * Wave(t, 4, 5.0f), 64, 17, 3.6f);
    if (tongue) {
        // Drawn after the frog so that the tongue lies over its face, and before the fly so that
        // the fly stays visible on the tip.
        c.Stroke({mouth, tongueTip}, 4.5f, Rgb(226, 104, 128));
        c.Ellipse(tongueTip.x, tongueTip.y, 7, 6, 0, Rgb(236, 120, 140));
    }
    if (fly.visible)
        Fly(c, fly.at, frame);
    Reeds(c, t);
    // Has to come last, because it darkens the finished pixels; what is drawn after it would keep
    // its full brightness.
    Vignette(c);
}
