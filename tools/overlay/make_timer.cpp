// Makes the picture overlay "TIMER" 165: a 224 x 25 TGA, 8-bit colour-mapped, stored bottom row first,
// drawn over the top-left corner of every frame of a puzzle whose header names it: a dark glass strip
// with a stopwatch and a scale of twelve ticks, five minutes each.
// Built with the rest; run: build/make_timer resources/overlay/timer.tga
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int Width = 224;
constexpr int Height = 25;
constexpr int Samples = 4;  // sub-samples per pixel side, for smooth round edges

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour at a point of the strip, in pixels from its top-left corner.
Colour At(double x, double y) {
    const Colour top{58, 66, 92}, bottom{22, 26, 40};
    Colour c = Mix(top, bottom, y / Height);
    // A thin light line along the top edge, like the rim of a glass plate.
    if (y < 1.2)
        c = Mix(c, {150, 160, 190}, 0.6);
    // The stopwatch: a ring, a crown on top, and its hand at ten past.
    const double cx = 13, cy = 13.5, dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
    if (d < 9.6)
        c = d > 7.8 ? Colour{226, 196, 120} : Mix(Colour{240, 236, 222}, Colour{200, 196, 186}, d / 7.8);
    if (std::fabs(dx) < 1.6 && y > 1.5 && y < 4.2)
        c = {226, 196, 120};
    const double handAngle = -1.05;  // towards the upper right
    const double along = dx * std::cos(handAngle) + dy * std::sin(handAngle);
    const double across = -dx * std::sin(handAngle) + dy * std::cos(handAngle);
    if (along > -0.5 && along < 6.2 && std::fabs(across) < 0.7)
        c = {180, 40, 40};
    if (d < 1.3)
        c = {60, 40, 40};
    // The scale: twelve ticks, every third one long, over a groove.
    const double left = 30, right = 216;
    if (x > left && x < right && y > 16.5 && y < 18.5)
        c = Mix(c, {10, 12, 20}, 0.8);
    for (int i = 0; i <= 12; ++i) {
        const double tx = left + (right - left) * i / 12.0;
        const double length = i % 3 == 0 ? 10 : 5;
        if (std::fabs(x - tx) < 0.8 && y > 17.5 - length && y < 17.5)
            c = i % 3 == 0 ? Colour{226, 196, 120} : Colour{160, 168, 196};
    }
    return c;
}

void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_timer OUT.tga\n");
        return 2;
    }
    // Render with sub-samples, then give each distinct colour (quantised to 5 bits) a palette entry.
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Colour sum;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const Colour c = At(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            const auto q = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(v / (Samples * Samples), 0.0, 255.0)) & 0xF8;
            };
            rgb[static_cast<std::size_t>(y) * Width + x] = (q(sum.r) << 16) | (q(sum.g) << 8) | q(sum.b);
        }
    std::map<std::uint32_t, int> index;
    for (std::uint32_t c : rgb)
        index.emplace(c, 0);
    if (index.size() > 256) {
        std::fprintf(stderr, "make_timer: %zu colours do not fit a palette\n", index.size());
        return 1;
    }
    std::vector<std::uint32_t> palette;
    for (auto& [colour, i] : index) {
        i = static_cast<int>(palette.size());
        palette.push_back(colour);
    }
    palette.resize(256, 0);

    std::vector<std::uint8_t> out = {0, 1, 1};  // no identification field, colour map present, colour-mapped
    PutU16(out, 0);  // first map entry
    PutU16(out, 256);  // map entries
    out.push_back(24);  // bits per map entry
    PutU16(out, 0);  // origin
    PutU16(out, 0);
    PutU16(out, Width);
    PutU16(out, Height);
    out.push_back(8);  // bits per pixel
    out.push_back(0);  // bottom row first
    for (std::uint32_t c : palette) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    for (int y = Height - 1; y >= 0; --y)
        for (int x = 0; x < Width; ++x)
            out.push_back(static_cast<std::uint8_t>(index[rgb[static_cast<std::size_t>(y) * Width + x]]));

    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "make_timer: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
