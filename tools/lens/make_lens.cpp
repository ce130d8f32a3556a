// Makes the magnifier's lens picture, resource "LUPA" 180: a 300 x 364 TGA, 8-bit colour-mapped.
// Built with the rest; run: build/make_lens resources/lens/lens.tga
//
// A round glass in the upper 300 x 300 square with a polished steel rim, and a dark walnut handle in
// a steel collar pointing down to the right. Colour index 255 is pure white and marks the glass (the
// game shows the enlarged field there); index 0 is black and transparent; the rim, the handle and a
// glint on the glass use the 254 colours between, none of which is pure white or black in RGB565.
// Rows are stored top row first, as the descriptor says. The same run always makes the same file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 300;
constexpr int Height = 364;
constexpr int Samples = 4;  // sub-samples per pixel side, for smooth edges between rim and handle
constexpr double Pi = 3.14159265358979323846;

// The glass's centre is the middle of the upper square, where the game centres the enlarged view.
constexpr double CentreX = 150.0, CentreY = 150.0;
constexpr double GlassRadius = 122.0;
constexpr double RimRadius = 143.0;
// The handle's axis points from the centre to the bottom-right corner, with room for its rounded end.
constexpr double AxisX = 136.0, AxisY = 199.0;
constexpr double NeckStart = 128.0, CollarStart = 145.0, CollarEnd = 167.0, HandleEnd = 241.0;

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Colour operator*(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Colour Mix(Colour a, Colour b, double t) { return a * (1 - t) + b * t; }

struct Vec {
    double x, y, z;
};

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Normalised(Vec v) {
    const double length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

const Vec Light = Normalised({-0.55, -0.75, 0.9});  // upper left, in front (y grows downwards)

double SmoothStep(double e0, double e1, double v) {
    const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// What a polished surface with normal n mirrors: a bright studio sky above a sharp Horizon, a dark floor
// below, and the light itself as a hot spot.
Colour Chrome(Vec n) {
    const Vec r{2 * n.z * n.x, 2 * n.z * n.y, 2 * n.z * n.z - 1};
    const double up = -r.y;
    const double sky = 0.62 + 0.33 * std::sqrt(std::clamp(up, 0.0, 1.0)) +
                       0.12 * SmoothStep(0.45, 0.55, up) * (1 - SmoothStep(0.75, 0.85, up));
    const double floor = 0.12 + 0.24 * SmoothStep(-1.0, 0.0, up);
    const double level = floor + (sky - floor) * SmoothStep(-0.03, 0.08, up);
    const double glint = std::pow(std::max(0.0, Dot(r, Light)), 90.0);
    const Colour steel{0.90, 0.93, 0.98};
    const double v = std::min(1.0, level + 0.9 * glint);
    return steel * (255.0 * v);
}

// Smooth value noise in [0, 1), from a hash of the lattice points.
double Lattice(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
}

double Noise(double x, double y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * sx;
    const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Lacquered walnut: long streaks of grain along the handle (u) that bend a little across it (v).
Colour Walnut(double u, double v, Vec n) {
    const double bend = 3.0 * Noise(u * 0.025, v * 0.05) + 0.8 * Noise(u * 0.08, v * 0.3);
    const double grain = 0.5 + 0.5 * std::sin(v * 1.1 + bend * 3.0);
    const double figure = SmoothStep(0.3, 0.95, grain) * 0.75 + 0.25 * Noise(u * 0.5, v * 0.2);
    const Colour dark{44, 22, 12}, light{118, 66, 34};
    const Colour base = Mix(dark, light, figure);
    const double diffuse = 0.35 + 0.75 * std::max(0.0, Dot(n, Light));
    const Vec r{2 * n.z * n.x, 2 * n.z * n.y, 2 * n.z * n.z - 1};
    const double lacquer = std::pow(std::max(0.0, Dot(r, Light)), 28.0);
    return base * diffuse + Colour{255, 236, 214} * (0.45 * lacquer);
}

enum class Material { None, Glass, Opaque };

struct Sample {
    Material material = Material::None;
    Colour colour;
};

// A round bar of half-width w across the axis at offset v: its normal in screen space.
Vec BarNormal(double v, double w, double ux, double uy) {
    const double s = std::clamp(v / w, -0.999, 0.999);
    return Normalised({-uy * s, ux * s, std::sqrt(1 - s * s)});
}

Sample Rim(double dx, double dy, double d) {
    // Cross-section: a rounded band, flatter on top, with a narrow dark groove where it holds the glass.
    const double t = (d - GlassRadius) / (RimRadius - GlassRadius) * 2 - 1;  // -1 inner edge .. 1 outer
    const double p = 2.6;
    const double h = std::pow(std::max(0.0, 1 - std::pow(std::abs(t), p)), 1 / p);
    const double slope =
        h > 1e-3 ? -std::pow(std::abs(t), p - 1) * (t < 0 ? -1 : 1) / std::pow(h, p - 1) : (t < 0 ? 8.0 : -8.0);
    const double k = 0.55;  // how strongly the profile tilts the normal
    const Vec n = Normalised({-slope * k * dx / d, -slope * k * dy / d, 1});
    Colour c = Chrome(n);
    const double groove = 1 - 0.75 * SmoothStep(-0.78, -0.93, t);
    return {Material::Opaque, c * groove};
}

Sample Handle(double px, double py) {
    const double length = std::sqrt(AxisX * AxisX + AxisY * AxisY);
    const double ux = AxisX / length, uy = AxisY / length;
    const double rx = px - CentreX, ry = py - CentreY;
    const double u = rx * ux + ry * uy;  // along the axis
    const double v = -rx * uy + ry * ux;  // across it
    if (u >= NeckStart && u < CollarStart && std::abs(v) < 9.5)
        return {Material::Opaque, Chrome(BarNormal(v, 9.5, ux, uy)) * 0.92};
    if (u >= CollarStart && u < CollarEnd) {
        // The collar: a steel ring with a rounded lip at each end and a groove in the middle.
        const double w =
            16.5 - 1.6 * (1 - SmoothStep(0, 3, u - CollarStart)) - 1.6 * (1 - SmoothStep(0, 3, CollarEnd - u));
        if (std::abs(v) >= w)
            return {};
        const double mid = (CollarStart + CollarEnd) / 2;
        const double groove = 1 - 0.55 * (1 - SmoothStep(0.6, 1.8, std::abs(u - mid)));
        return {Material::Opaque, Chrome(BarNormal(v, w, ux, uy)) * groove};
    }
    if (u >= CollarEnd - 1) {
        // Walnut, swelling slightly towards a rounded end.
        const double along = std::min(1.0, (u - CollarEnd) / (HandleEnd - CollarEnd));
        const double w = 13.5 + 2.0 * std::sin(along * Pi * 0.8);
        const double capCentre = HandleEnd - w;
        double cu = u, cv = v;
        Vec n;
        if (u > capCentre) {
            const double e = u - capCentre;
            if (e * e + v * v >= w * w)
                return {};
            const double nz = std::sqrt(std::max(0.0, w * w - e * e - v * v)) / w;
            n = Normalised({(e * ux - v * uy) / w, (e * uy + v * ux) / w, nz});
            cu = capCentre + e * 0.6;
        } else {
            if (std::abs(v) >= w)
                return {};
            n = BarNormal(v, w, ux, uy);
        }
        const double rise = SmoothStep(CollarEnd - 1, CollarEnd + 3, u);  // tucked into the collar
        return {Material::Opaque, Walnut(cu, cv, n) * (0.55 + 0.45 * rise)};
    }
    return {};
}

Sample At(double px, double py) {
    const double dx = px - CentreX, dy = py - CentreY;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < GlassRadius)
        return {Material::Glass, {}};
    if (d < RimRadius)
        return Rim(dx, dy, d);
    return Handle(px, py);
}

// The glint on the glass: a curved streak inside the rim at the upper left, thickest in its middle.
bool Glint(double px, double py) {
    const double dx = px - CentreX, dy = py - CentreY;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx) * 180 / Pi;  // -180..180, 0 to the right, 90 downwards
    const double from = -165, to = -112;
    if (angle < from || angle > to)
        return false;
    const double along = (angle - from) / (to - from);
    const double thickness = 4.2 * std::sin(along * Pi);
    return std::abs(d - (GlassRadius - 11)) < thickness / 2;
}

Colour GlintColour(double px) { return Mix({236, 244, 250}, {214, 228, 242}, (px - 40) / 80); }

// Median cut: splits the box of colours with the widest channel at its median until there are enough.
std::vector<Colour> Palette(const std::vector<Colour>& colours, std::size_t wanted) {
    std::vector<std::vector<Colour>> boxes{colours};
    auto channel = [](const Colour& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; };
    auto spread = [&](const std::vector<Colour>& box, int& widest) {
        double best = -1;
        for (int i = 0; i < 3; ++i) {
            double lo = 1e9, hi = -1e9;
            for (const Colour& c : box) {
                lo = std::min(lo, channel(c, i));
                hi = std::max(hi, channel(c, i));
            }
            if (hi - lo > best) {
                best = hi - lo;
                widest = i;
            }
        }
        return best * static_cast<double>(box.size());
    };
    while (boxes.size() < wanted) {
        std::size_t pick = 0;
        int axis = 0;
        double best = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int widest = 0;
            const double s = boxes[i].size() > 1 ? spread(boxes[i], widest) : 0;
            if (s > best) {
                best = s;
                pick = i;
                axis = widest;
            }
        }
        if (best <= 0)
            break;
        std::vector<Colour>& box = boxes[pick];
        std::sort(box.begin(), box.end(),
                  [&](const Colour& a, const Colour& b) { return channel(a, axis) < channel(b, axis); });
        std::vector<Colour> upper(box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2), box.end());
        box.resize(box.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<Colour> palette;
    for (const std::vector<Colour>& box : boxes) {
        Colour sum;
        for (const Colour& c : box)
            sum = sum + c;
        palette.push_back(sum * (1.0 / static_cast<double>(box.size())));
    }
    return palette;
}

// Keeps a colour off pure black and pure white even after the game drops it to 5-6-5 bits.
std::uint8_t Level(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 8.0, 247.0))); }

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_lens OUT.tga\n");
        return 2;
    }
    constexpr std::uint8_t Clear = 0, Glass = 255;
    std::vector<int> kind(Width * Height, Clear);  // Clear, Glass, or 1 for a colour still to be mapped
    std::vector<Colour> colour(Width * Height);
    std::vector<Colour> opaque;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int at = y * Width + x;
            const Sample centre = At(x + 0.5, y + 0.5);
            if (centre.material == Material::Glass) {
                if (Glint(x + 0.5, y + 0.5)) {
                    kind[at] = 1;
                    colour[at] = GlintColour(x);
                    opaque.push_back(colour[at]);
                } else {
                    kind[at] = Glass;
                }
                continue;
            }
            Colour sum;
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const Sample s = At(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples);
                    if (s.material == Material::None)
                        continue;
                    // Where the glass begins the rim's edge darkens, like the groove holding it.
                    sum = sum + (s.material == Material::Glass ? Colour{40, 42, 46} : s.colour);
                    ++covered;
                }
            }
            // No blending with the field is possible: a pixel is opaque when most of it is covered.
            if (covered * 2 <= Samples * Samples)
                continue;
            kind[at] = 1;
            colour[at] = sum * (1.0 / covered);
            opaque.push_back(colour[at]);
        }
    }

    const std::vector<Colour> palette = Palette(opaque, 254);
    std::vector<std::uint8_t> file = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0};
    Put16(file, Width);
    Put16(file, Height);
    file.push_back(8);
    file.push_back(0x20);  // top row stored first
    std::array<std::array<std::uint8_t, 3>, 256> map{};
    map[Glass] = {255, 255, 255};
    for (std::size_t i = 0; i < palette.size(); ++i)
        map[i + 1] = {Level(palette[i].r), Level(palette[i].g), Level(palette[i].b)};
    for (const auto& entry : map) {
        file.push_back(entry[2]);  // blue, green, red
        file.push_back(entry[1]);
        file.push_back(entry[0]);
    }
    for (int at = 0; at < Width * Height; ++at) {
        if (kind[at] != 1) {
            file.push_back(static_cast<std::uint8_t>(kind[at]));
            continue;
        }
        std::size_t best = 0;
        double bestDistance = 1e18;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const double dr = palette[i].r - colour[at].r, dg = palette[i].g - colour[at].g,
                         db = palette[i].b - colour[at].b;
            const double distance = 2 * dr * dr + 4 * dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        file.push_back(static_cast<std::uint8_t>(best + 1));
    }

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "make_lens: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
