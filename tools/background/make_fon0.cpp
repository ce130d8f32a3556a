// Writes the default background: a 128 x 128 tileable felt texture as an uncompressed 24-bit BMP.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Side = 128;

// A fixed hash of a lattice point, so the texture is the same on every run.
double LatticeValue(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0;
}

// Value noise whose lattice wraps at the image side, so opposite edges meet without a seam.
double WrappedNoise(double x, double y, int cells, int seed) {
    const double fx = x * cells / Side, fy = y * cells / Side;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double tx = fx - x0, ty = fy - y0;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto v = [&](int cx, int cy) { return LatticeValue(cx % cells, cy % cells, seed); };
    const double top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * sx;
    const double bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fon0 OUT.bmp\n");
        return 2;
    }
    constexpr std::uint32_t rowLength = Side * 3;  // already a multiple of 4
    constexpr std::uint32_t dataSize = rowLength * Side;
    std::vector<std::uint8_t> bmp;
    bmp.push_back('B');
    bmp.push_back('M');
    PutU32(bmp, 54 + dataSize);
    PutU32(bmp, 0);
    PutU32(bmp, 54);
    PutU32(bmp, 40);
    PutU32(bmp, Side);
    PutU32(bmp, Side);  // bottom-up
    PutU16(bmp, 1);
    PutU16(bmp, 24);
    PutU32(bmp, 0);
    PutU32(bmp, dataSize);
    PutU32(bmp, 2835);  // 72 dots per inch
    PutU32(bmp, 2835);
    PutU32(bmp, 0);
    PutU32(bmp, 0);

    for (int row = 0; row < Side; ++row) {
        const int y = Side - 1 - row;
        for (int x = 0; x < Side; ++x) {
            // Soft clouds for the dyed felt, fine grain for its fibres, and a faint diagonal weave.
            const double clouds =
                0.5 * WrappedNoise(x, y, 4, 1) + 0.3 * WrappedNoise(x, y, 8, 2) + 0.2 * WrappedNoise(x, y, 16, 3);
            const double grain = WrappedNoise(x, y, 64, 4) - 0.5;
            const double weave = std::sin(2 * M_PI * (x + y) * 16 / Side) * std::sin(2 * M_PI * (x - y) * 16 / Side);
            const double shade = (clouds - 0.5) * 26 + grain * 14 + weave * 3;
            bmp.push_back(Clamp(118 + shade * 0.9));  // blue
            bmp.push_back(Clamp(112 + shade));  // green
            bmp.push_back(Clamp(84 + shade * 0.8));  // red
        }
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(bmp.data(), 1, bmp.size(), f) != bmp.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_fon0: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
