// The per-frame image operations on a 1920x1080 back buffer, each against a memcpy of the same bytes
// measured in the same run; the counter vs_memcpy is the operation's time over that memcpy's time.
#include <benchmark/benchmark.h>

#include "Baseline.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "core/Image.h"
#include "core/ImageOps.h"
#include "core/Stripes.h"
#include "display/Palette.h"

using namespace tolvi;

using BenchClock = std::chrono::steady_clock;

// The size of the back buffer in the operations below, unless a benchmark passes its own
// dimensions.
static constexpr int kWidth = 1920;
static constexpr int kHeight = 1080;

// Runs the timed loop and reports throughput and the ratio to memcpy of the same bytes.
template <typename Operation>
static void Measure(benchmark::State& state, std::size_t bytes, Operation operation) {
    // Taken before the clock starts, because the first request for a size runs its own
    // measurement.
    const double memcpyNs = MemcpyNanoseconds(bytes);
    const auto start = BenchClock::now();
    for (auto _ : state) {
        operation();
        // Makes the compiler assume the memory is read here, so the operation's writes cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    // 2 means the operation takes twice as long as copying the same number of bytes.
    state.counters["vs_memcpy"] = ns / memcpyNs;
}

// A 16-bit image with the display's pitch, filled with a varied pattern.
static Image MakeImage(int width, int height) {
    Image image;
    // The width is rounded up to a multiple of four pixels of two bytes: 1920 pixels give 3840
    // bytes a row, while 1366 give 2736 rather than 2732.
    AllocateImage(image, width, height, (width + 3) / 4 * 8, 16);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The upper half of the seed is used because the low bits of such a generator repeat
            // after short periods.
            seed = seed * 214013 + 2531011;
            image.Row16(y)[x] = static_cast<std::uint16_t>(seed >> 16);
        }
    return image;
}

// Pixels only, without any padding at the row ends. The cast comes first so that the whole product
// is computed as size_t.
static std::size_t PixelBytes(int width, int height) { return static_cast<std::size_t>(width) * height * 2; }

static void BM_Memcpy(benchmark::State& state) {
    const std::size_t bytes = PixelBytes(kWidth, kHeight);
    // Both vectors are written when they are made, so the loop does not pay for the first touch of
    // their memory.
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    Measure(state, bytes, [&] { std::memcpy(to.data(), from.data(), bytes); });
}
BENCHMARK(BM_Memcpy);

static void BM_FillImage(benchmark::State& state) {
    Image back = MakeImage(kWidth, kHeight);
    Measure(state, PixelBytes(kWidth, kHeight), [&] { FillImage(&back, 0x39E7); });
}
BENCHMARK(BM_FillImage);

static void BM_CopyImageAt(benchmark::State& state) {
    Image back = MakeImage(kWidth, kHeight);
    const Image picture = MakeImage(1280, 960);
    // The offsets centre the picture: (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. Only the
    // picture's bytes are counted, not the whole buffer's.
    Measure(state, PixelBytes(1280, 960), [&] { CopyImageAt(&back, 320, 60, &picture); });
}
BENCHMARK(BM_CopyImageAt);

static void BM_TileImage(benchmark::State& state) {
    Image back = MakeImage(kWidth, kHeight);
    // Neither size divides the buffer evenly: 1080 / 64 is 16.875 and 1920 / 256 is 7.5, so cut
    // tiles at the edges are part of the work.
    const int tile = static_cast<int>(state.range(0));
    const Image source = MakeImage(tile, tile);
    Measure(state, PixelBytes(kWidth, kHeight), [&] { TileImage(&back, &source); });
}
BENCHMARK(BM_TileImage)->Arg(64)->Arg(256);

static void BM_ScaleImage(benchmark::State& state) {
    const int sourceWidth = static_cast<int>(state.range(0)), sourceHeight = static_cast<int>(state.range(1));
    const int width = static_cast<int>(state.range(2)), height = static_cast<int>(state.range(3));
    const Image source = MakeImage(sourceWidth, sourceHeight);
    Image destination = MakeImage(width, height);
    StripeWorkers workers;  // as the game scales its picture
    // The bytes are the destination's whatever the source's size, so shrinking to 800 x 600 is set
    // against a copy of 960000 bytes.
    Measure(state, PixelBytes(width, height), [&] { ScaleImage(&destination, &source, &workers); });
}
// Enlarging, shrinking, and a source and destination of equal size.
BENCHMARK(BM_ScaleImage)
    ->Args({640, 480, kWidth, kHeight})
    ->Args({kWidth, kHeight, 800, 600})
    ->Args({800, 600, 800, 600});
// A frame enlarged for a HiDPI screen (factors 2 and 1.5), also of a 2400 x 1500 field.
BENCHMARK(BM_ScaleImage)->Args({800, 600, 1600, 1200})->Args({800, 600, 1200, 900})->Args({2400, 1500, 4800, 3000});

static void BM_DarkenRect(benchmark::State& state) {
    Image back = MakeImage(kWidth, kHeight);
    Measure(state, PixelBytes(kWidth, kHeight), [&] { DarkenRect(&back, 0, 0, kWidth - 1, kHeight - 1); });
}
BENCHMARK(BM_DarkenRect);

static void BM_ConvertToPaletteIndices(benchmark::State& state) {
    const Image back = MakeImage(kWidth, kHeight);
    Image indices;
    // One byte a pixel here, with rows rounded up to a multiple of four bytes.
    AllocateImage(indices, kWidth, kHeight, (kWidth + 3) / 4 * 4, 8);
    // Counted in the 16-bit pixels read; the indices written are half as many bytes.
    Measure(state, PixelBytes(kWidth, kHeight), [&] { ConvertToPaletteIndices(back, indices); });
}
BENCHMARK(BM_ConvertToPaletteIndices);

static void BM_ExpandPaletteIndices(benchmark::State& state) {
    Image indices;
    AllocateImage(indices, kWidth, kHeight, (kWidth + 3) / 4 * 4, 8);
    // Converted once, untimed, so that the expansion looks up varied indices.
    ConvertToPaletteIndices(MakeImage(kWidth, kHeight), indices);
    Image frame = MakeImage(kWidth, kHeight);
    // The table is built outside the loop, which then times the expansion alone.
    const std::array<std::uint16_t, 256> colours = PaletteColours(MakeFixedPalette());
    Measure(state, PixelBytes(kWidth, kHeight), [&] { ExpandPaletteIndices(indices, colours, frame); });
}
BENCHMARK(BM_ExpandPaletteIndices);
