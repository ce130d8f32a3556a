// The magnifier's per-frame work (enlarging the field under the glass and composing the lens) on an
// 800 x 600 back buffer, against a memcpy of the lens's pixels in the same run; the counter vs_memcpy
// is the draw's time over that memcpy's time.
#include <benchmark/benchmark.h>

#include "Baseline.h"

#include <chrono>
#include <cstdint>

#include "core/Image.h"
#include "puzzle/Magnifier.h"

using namespace tolvi;

using BenchClock = std::chrono::steady_clock;

static void BM_MagnifierDraw(benchmark::State& state) {
    Image back;
    AllocateImage(back, 800, 600, PlainPitch16(800), 16);
    std::uint32_t seed = 12345;
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x) {
            seed = seed * 214013 + 2531011;
            back.Row16(y)[x] = static_cast<std::uint16_t>(seed >> 16);
        }
    Magnifier magnifier;
    if (!magnifier.SetUp(250, 120)) {
        state.SkipWithError("no lens resource");
        return;
    }
    magnifier.shown = true;
    magnifier.zoom = static_cast<std::int32_t>(state.range(0));
    const std::size_t lensBytes = static_cast<std::size_t>(magnifier.width) * magnifier.height * 2;
    const double memcpyNs = MemcpyNanoseconds(lensBytes);
    const auto start = BenchClock::now();
    for (auto _ : state) {
        magnifier.Draw(&back);
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lensBytes));
    state.counters["vs_memcpy"] = ns / memcpyNs;
}
BENCHMARK(BM_MagnifierDraw)->Arg(2)->Arg(5);
