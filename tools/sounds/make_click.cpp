// Makes the join click: a RIFF wave, PCM, 1 channel, 22000 samples a second, 8 bits, 3080 samples.
// Built with the rest; run: build/make_click resources/sounds/click.wav
//
// The click is a small wooden knock: two damped partials (a body near 1250 Hz and a brighter one near
// 2900 Hz) with a brief breath of noise at the onset, eased in over a few samples so it never pops.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rate = 22000;
constexpr int Samples = 3080;  // 140 ms; the knock itself fades out within the first 60

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<std::uint8_t> Knock() {
    constexpr double Pi = 3.14159265358979323846;
    std::uint32_t noiseState = 20261218;  // fixed, so every run makes the same file
    double smoothedNoise = 0.0;
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < Samples; ++i) {
        const double t = double(i) / Rate;
        const double body = 0.55 * std::exp(-t / 0.012) * std::sin(2 * Pi * 1250 * t);
        const double bright = 0.25 * std::exp(-t / 0.005) * std::sin(2 * Pi * 2900 * t + 0.6);
        noiseState = noiseState * 1664525u + 1013904223u;
        const double white = double(noiseState >> 8) / double(1u << 24) * 2.0 - 1.0;
        smoothedNoise += 0.35 * (white - smoothedNoise);  // softened, so the onset ticks rather than hisses
        const double breath = 0.3 * std::exp(-t / 0.0015) * smoothedNoise;
        const double ease = std::min(1.0, i / 6.0);
        const double v = ease * (body + bright + breath);
        const long level = std::lround(128.0 + 127.0 * std::fmax(-1.0, std::fmin(1.0, v)));
        samples.push_back(static_cast<std::uint8_t>(level));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_click OUT.wav\n");
        return 2;
    }
    const std::vector<std::uint8_t> samples = Knock();
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    Put32(file, 36 + Samples);
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // channels
    Put32(file, Rate);
    Put32(file, Rate);  // bytes a second
    Put16(file, 1);  // bytes a frame
    Put16(file, 8);  // bits a sample
    PutTag(file, "data");
    Put32(file, Samples);
    file.insert(file.end(), samples.begin(), samples.end());

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "make_click: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
