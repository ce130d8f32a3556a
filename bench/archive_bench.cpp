// Archive decoders on a few MB of picture-like data, each against zlib's raw inflate of the same
// bytes in the same run; the counter vs_zlib is our throughput over inflate's.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "archive/HuffmanDecoder.h"
#include "archive/LzssDecoder.h"
#include "packing/HuffmanEncoder.h"
#include "packing/LzssEncoder.h"

using namespace tolvi;

namespace {

// A 2048 x 1536 palette picture: sky bands with dither, hills, flat shapes and textured ground.
const std::vector<std::uint8_t>& Picture() {
    // Built on the first call and kept, so the encoders, the baseline and the final comparison all
    // see the same bytes.
    static const std::vector<std::uint8_t> picture = [] {
        const int width = 2048, height = 1536;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height);
        // A fixed seed and arithmetic that wraps at 32 bits give the same picture on every run,
        // which keeps the ratios comparable.
        std::uint32_t seed = 12345;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The horizon moves in steps around row 768: at x = 200 it is 768 + 3 * 12 - 3 * 9
                // = 777. It stays between 732 and 864.
                const int hill = height / 2 + ((x * 37 / width) % 9) * 12 - ((x / 64) % 5) * 9;
                int v;
                if (y < hill) {
                    // The top three bits are all zero for about one pixel in eight, which is
                    // raised by one as dither.
                    v = 16 + y * 40 / height + ((seed >> 29) == 0 ? 1 : 0);
                } else {
                    // The base texture is 96 to 103 in 8 x 8 cells. About one pixel in sixteen
                    // gets 0 to 7 more, taken from bits other than those that chose it.
                    v = 96 + ((x ^ y) >> 3 & 7) + ((seed >> 28) == 0 ? static_cast<int>(seed >> 20 & 7) : 0);
                }
                const int dx = x - 1400, dy = y - 500;
                // A disc of radius 160 whose value grows from 200 at the centre to 203 at the rim.
                // It ends above row 732, so it never meets the ground.
                if (dx * dx + dy * dy < 160 * 160)
                    v = 200 + (dx * dx + dy * dy) / 6400;
                if ((x / 96 + y / 80) % 11 == 0 && y > hill)
                    v = 180;
                bytes[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(v);
            }
        }
        return bytes;
    }();
    return picture;
}

std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& data) {
    z_stream z{};
    // Negative window bits mean raw deflate with a 32 KB window and no zlib header or checksum;
    // the inflating side has to be set up with -15 too.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the setup because it depends on the stream's settings. With
    // that much room one Z_FINISH call completes the stream.
    std::vector<std::uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

bool Inflate(z_stream& z, const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    // Resetting keeps the state inflateInit2 allocated, so repeated runs do not time the
    // allocation. The caller must have initialised z and must end it.
    inflateReset(&z);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    return inflate(&z, Z_FINISH) == Z_STREAM_END;
}

// Seconds per inflate of the picture, measured once per run.
double InflateSeconds() {
    static const double seconds = [] {
        const auto packed = Deflated(Picture());
        std::vector<std::uint8_t> out(Picture().size());
        z_stream z{};
        inflateInit2(&z, -15);
        int runs = 0;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        // At least one run is made, and the clock is read after each, so elapsed covers whole runs
        // only: 1.005 s over 100 runs gives 10.05 ms.
        do {
            Inflate(z, packed, out);
            ++runs;
            elapsed = std::chrono::steady_clock::now() - start;
        } while (elapsed.count() < 1.0);
        inflateEnd(&z);
        return elapsed.count() / runs;
    }();
    return seconds;
}

template <typename Decode>
void RunDecoder(benchmark::State& state, const std::vector<std::uint8_t>& stream, Decode decode) {
    // Fetched before the clock starts, since the first call spends about a second measuring.
    const double zlibSeconds = InflateSeconds();
    std::vector<std::uint8_t> out(Picture().size());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!decode(stream, out))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(out.data());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Compared once, outside the timed span, on what the last iteration left in out.
    if (out != Picture())
        state.SkipWithError("decoded bytes differ");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
    state.counters["ratio"] = static_cast<double>(stream.size()) / static_cast<double>(out.size());
    // Time over time gives the throughput ratio, so higher is better: 8 ms for inflate and 4 ms
    // for the decoder give 2.
    state.counters["vs_zlib"] = zlibSeconds / (elapsed.count() / static_cast<double>(state.iterations()));
}

void BM_LzssDecode(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the picture is encoded once.
    static const auto stream = EncodeLzss(Picture());
    RunDecoder(state, stream, [](const auto& in, auto& out) { return DecodeLzss(in, out); });
}

void BM_HuffmanDecode(benchmark::State& state) {
    static const auto stream = EncodeHuffman(Picture());
    RunDecoder(state, stream, [](const auto& in, auto& out) { return DecodeHuffman(in, out); });
}

void BM_ZlibInflate(benchmark::State& state) {
    static const auto packed = Deflated(Picture());
    std::vector<std::uint8_t> out(Picture().size());
    z_stream z{};
    inflateInit2(&z, -15);
    for (auto _ : state) {
        if (!Inflate(z, packed, out))
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    inflateEnd(&z);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
    state.counters["ratio"] = static_cast<double>(packed.size()) / static_cast<double>(out.size());
}

}  // namespace

BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuffmanDecode)->Unit(benchmark::kMillisecond);
