// Paints the built-in still picture, a mountain lake at sunset, and writes it as a JPEG.
// Usage: make_picture OUT.jpg
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Computes each pixel from formulas and hands the finished RGB buffer to libjpeg row by row. Pixel
// takes rows above Horizon straight from Land and paints the lake by calling Land again at a
// mirrored, rippled point. Land layers mountains and pines over Sky, and both draw on Haze for the
// colour of the air. Coordinates are pixels with y growing downwards, and channels stay doubles on
// a 0 to 255 scale until main turns them into bytes.
constexpr int Width = 640;
constexpr int Height = 480;
constexpr int Horizon = 300;

struct Colour {
    double r, g, b;
};

// Gives a at t = 0 and b at t = 1; the clamp holds t to that range, so no result leaves the span
// between the two colours.
Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A ridge line: a few sines of falling amplitude, so each range has its own silhouette.
double Ridge(double x, double base, double amplitude, double seed) {
    // Amplitudes halve each round: 90 gives 90, 45, 22.5, 11.25 and 5.625, so a peak rises less
    // than 175 pixels above its base.
    double y = 0, a = amplitude, f = 0.006;
    for (int i = 0; i < 5; ++i) {
        y += a * std::sin(x * f + seed * (i + 1.7));
        a *= 0.5;
        f *= 2.1;
    }
    // The absolute value folds dips into peaks, so the ridge never sinks below base and the range
    // covers every row from base down.
    return base - std::abs(y);
}

Colour Haze(double y) {
    const Colour top{28, 36, 92}, middle{196, 96, 110}, low{252, 178, 92};
    const double t = y / Horizon;
    // Both branches give middle at t = 0.6, row 180, so the gradient has no visible seam.
    return t < 0.6 ? Mix(top, middle, t / 0.6) : Mix(middle, low, (t - 0.6) / 0.4);
}

Colour Sky(double x, double y) {
    const Colour c = Haze(y);
    const double dx = x - 455, dy = y - 196;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < 34)
        return Mix({255, 236, 170}, {255, 250, 225}, 1 - d / 34);
    // The glow's weight is about 0.55 at the disc's edge and 0.29 at 90 pixels from the centre.
    return Mix(c, {255, 214, 140}, std::exp(-d / 90) * 0.8);  // the sun's glow
}

Colour Land(double x, double y) {
    struct Range {
        double base, amplitude, seed;
        Colour colour;
    };
    // Ordered far to near: each range paints over the ones before it, so reordering would put
    // distant mountains in front.
    const Range ranges[] = {{230, 90, 0.3, {120, 84, 120}}, {265, 60, 1.9, {78, 56, 92}}, {292, 34, 3.1, {44, 38, 62}}};
    Colour c = Sky(x, y);
    for (const Range& r : ranges)
        if (y >= Ridge(x, r.base, r.amplitude, r.seed))
            c = Mix(r.colour, Haze(y), 0.15);
    // Pines along the near shore.
    for (int i = 0; i < 24; ++i) {
        // The first pine stands at x = 12, 28 pixels tall, and reaches 7.84 pixels to either side
        // at the shore.
        const double tx = 12 + i * 27.0 + 9 * std::sin(i * 2.3), th = 28 + 16 * std::fabs(std::sin(i * 1.37));
        const double top = Horizon - th, halfWidth = (y - top) * 0.28;
        if (y >= top && y <= Horizon && std::fabs(x - tx) <= halfWidth)
            c = {24, 30, 40};
    }
    return c;
}

Colour Pixel(int x, int y) {
    if (y < Horizon)
        return Land(x, y);
    // The lake mirrors the land, broken by ripples that grow towards the viewer.
    const double depth = (y - Horizon) / double(Height - Horizon);
    const double ripple = std::sin(y * 0.9 + std::sin(x * 0.05) * 2) * (1 + depth * 6);
    // Row 300 mirrors row 299 and row 479 mirrors row 120, before the ripple. The clamp stops a
    // ripple near the shore from sampling below the land.
    const double mirrorY = std::clamp(2.0 * Horizon - y - 1 + ripple * 0.6, 0.0, Horizon - 1.0);
    const Colour reflected = Land(x + ripple, mirrorY);
    return Mix(reflected, {20, 30, 60}, 0.25 + depth * 0.4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture OUT.jpg\n");
        return 2;
    }
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(Width) * Height * 3);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Colour c = Pixel(x, y);
            JSAMPLE* p = &rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
            // Clamped first, because converting an out-of-range double to a byte is undefined.
            p[0] = static_cast<JSAMPLE>(std::clamp(c.r, 0.0, 255.0));
            p[1] = static_cast<JSAMPLE>(std::clamp(c.g, 0.0, 255.0));
            p[2] = static_cast<JSAMPLE>(std::clamp(c.b, 0.0, 255.0));
        }

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // The error manager must be in place before jpeg_create_compress. Its standard fatal handler
    // prints a message and exits the process, so the calls below return no status to check.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = Width;
    cinfo.image_height = Height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so that is set first; the quality comes after, or the
    // defaults would replace it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.next_scanline) * Width * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0 ? 0 : 1;
}
