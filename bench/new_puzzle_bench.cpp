// A player's own 60 x 60 puzzle (3600 pieces) on a 1920 x 1080 field: starting it (cutting, masks at
// the fitted picture size, dealing) and one play frame of it, each against a memcpy of the frame's
// bytes measured in the same run (counter vs_memcpy). Targets: under 0.5 s to start, under 15 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "Baseline.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "puzzle/Layout.h"
#include "puzzle/NewPuzzle.h"
#include "shell/GlobalObjects.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "shell/Shell.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program on a screen with room for a 1920 x 1080 field, the field at that size.
FakeHost& StartOnLargeField() {
    static FakeHost host;
    static bool started = false;
    SetHost(&host);  // other benchmarks set hosts of their own
    if (!started) {
        host.SetMessageHandler(&DispatchMessage);
        host.metrics = {3, 3, 19, 2560, 1440};
        started = Init();
        SetPlayFieldSize(1920, 1080);
    }
    return host;
}

// The built-in puzzle's 640 x 480 video beside the program, by its full path.
std::string Picture() { return programDirectory + std::string(startupPuzzle.header.PictureName()); }

NewPuzzleSettings LargePuzzle() {
    NewPuzzleSettings settings;
    settings.picturePath = Picture();
    settings.cols = 60;
    settings.rows = 60;
    return settings;
}

double FrameMemcpyNanoseconds() { return MemcpyNanoseconds(static_cast<std::size_t>(1920) * 1080 * 2); }

// What Start does once the picture has loaded: the new game's cut, masks, shuffle and deal.
void BM_StartNewPuzzle_60x60_1920x1080(benchmark::State& state) {
    StartOnLargeField();
    const double memcpyNs = FrameMemcpyNanoseconds();
    std::uint32_t seed = 1;
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto picture = LoadNewPuzzlePicture(Picture());
        SeedRandom(seed++);
        state.ResumeTiming();
        const auto start = Clock::now();
        StartNewPuzzle(LargePuzzle(), std::move(picture));
        ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    if (puzzle.groupCount != 3600 || pictureWidth < 1000)
        state.SkipWithError("the puzzle did not start at its size");
    state.counters["vs_memcpy"] = ns / static_cast<double>(state.iterations()) / memcpyNs;
}
BENCHMARK(BM_StartNewPuzzle_60x60_1920x1080)->Unit(benchmark::kMillisecond)->Iterations(5);

// One timer frame of the dealt puzzle: clock, background, outline, all 3600 pieces, shadow, present.
void BM_Frame_60x60_1920x1080(benchmark::State& state) {
    FakeHost& host = StartOnLargeField();
    SeedRandom(7);
    if (!StartPuzzleFromPicture(LargePuzzle())) {
        state.SkipWithError("the picture did not load");
        return;
    }
    const double memcpyNs = FrameMemcpyNanoseconds();
    const int before = host.framesPresented;
    const auto start = Clock::now();
    for (auto _ : state)
        host.Tick();
    const double ns = NanosecondsPerIteration(state, start);
    if (host.framesPresented - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a tick presented no frame");
    state.counters["vs_memcpy"] = ns / memcpyNs;
}
BENCHMARK(BM_Frame_60x60_1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
