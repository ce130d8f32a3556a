// A player's own 60 x 60 puzzle (3600 pieces) on a 1920 x 1080 field and 100 x 100 (10,000) on a
// 3840 x 2160 one: starting it (cutting, masks at the fitted picture size, dealing) and one play frame
// of it, each against a memcpy of the frame's bytes measured in the same run (counter vs_memcpy).
// Targets: under 0.5 s to start and 15 ms a frame at 60 x 60; 0.2 s and 8 ms at 100 x 100.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Baseline.h"
#include "LargePuzzle.h"
#include "core/Random.h"
#include "pictures/PictureSource.h"
#include "play/NewPuzzle.h"

using namespace tolvi;

namespace {

using Clock = std::chrono::steady_clock;

// What Start does once the picture has loaded: the new game's cut, masks, shuffle and deal.
void StartNewPuzzleOnField(benchmark::State& state, int width, int height, int side) {
    const auto bench = StartOnField(width, height);
    Game& game = bench->game;
    const double memcpyNs = FrameMemcpyNanoseconds(width, height);
    std::uint32_t seed = 1;
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto picture = LoadNewPuzzlePicture(game, BuiltInPicture(game));
        game.random.Seed(seed++);
        state.ResumeTiming();
        const auto start = Clock::now();
        StartNewPuzzle(game, SquarePuzzle(game, side), std::move(picture));
        ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    if (game.puzzle.groupCount != side * side || game.pictureWidth < width / 2)
        state.SkipWithError("the puzzle did not start at its size");
    state.counters["vs_memcpy"] = ns / static_cast<double>(state.iterations()) / memcpyNs;
}

// One timer frame of the dealt puzzle: clock, background, outline, every piece, shadow, present.
void FrameOnField(benchmark::State& state, int width, int height, int side) {
    const auto bench = StartOnField(width, height);
    FakeHost& host = bench->host;
    bench->game.random.Seed(7);
    if (!StartPuzzleFromPicture(bench->game, SquarePuzzle(bench->game, side))) {
        state.SkipWithError("the picture did not load");
        return;
    }
    const double memcpyNs = FrameMemcpyNanoseconds(width, height);
    const int before = host.framesPresented;
    const auto start = Clock::now();
    for (auto _ : state)
        host.Tick();
    const double ns = NanosecondsPerIteration(state, start);
    if (host.framesPresented - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a tick presented no frame");
    state.counters["vs_memcpy"] = ns / memcpyNs;
}

void BM_StartNewPuzzle_60x60_1920x1080(benchmark::State& state) { StartNewPuzzleOnField(state, 1920, 1080, 60); }
BENCHMARK(BM_StartNewPuzzle_60x60_1920x1080)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Frame_60x60_1920x1080(benchmark::State& state) { FrameOnField(state, 1920, 1080, 60); }
BENCHMARK(BM_Frame_60x60_1920x1080)->Unit(benchmark::kMillisecond);

void BM_StartNewPuzzle_100x100_3840x2160(benchmark::State& state) { StartNewPuzzleOnField(state, 3840, 2160, 100); }
BENCHMARK(BM_StartNewPuzzle_100x100_3840x2160)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Frame_100x100_3840x2160(benchmark::State& state) { FrameOnField(state, 3840, 2160, 100); }
BENCHMARK(BM_Frame_100x100_3840x2160)->Unit(benchmark::kMillisecond);

}  // namespace
