// One frame between ticks while the player drags a piece: the mouse move with its join check, then the
// whole frame composed from the picture as it is and presented, at 800 x 600 (7 x 7 pieces), at
// 1920 x 1080 (40 x 30) and at 3840 x 2160 (100 x 100). Counters: the frame against a memcpy of its bytes measured in the same run
// (vs_memcpy), and the share of a 60 Hz refresh it takes (of_refresh).
#include <benchmark/benchmark.h>

#include <chrono>

#include "Baseline.h"
#include "StartedGame.h"
#include "puzzle/Piece.h"

using namespace tolvi;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double RefreshNs = 1e9 / 60;

void BM_FrameBetweenTicks(benchmark::State& state, int fieldWidth, int fieldHeight, int pictureW, int pictureH,
                          int cols, int rows) {
    const auto bench = StartedGame();
    FakeHost& host = bench->host;
    const Puzzle& puzzle = bench->game.puzzle;
    NewBenchGame(bench->game, fieldWidth, fieldHeight, pictureW, pictureH, cols, rows, 2024);
    host.Tick();  // frames between ticks show the picture the last tick drew
    int x, y;
    GrabTopGroupAt(*bench, fieldWidth / 2, fieldHeight / 2, x, y);
    host.Refresh();
    const int groups = puzzle.groupCount;
    const int presented = host.framesPresented;
    const double memcpyNs = FrameMemcpyNanoseconds(fieldWidth, fieldHeight);
    int step = 1;
    const auto start = Clock::now();
    for (auto _ : state) {
        x += step;
        step = -step;
        host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(x, y));
        host.Refresh();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_memcpy"] = ns / memcpyNs;
    state.counters["of_refresh"] = ns / RefreshNs;
    host.Send(WindowId::PlayField, MsgLeftButtonUp, 0, PackPoint(x, y));
    if (puzzle.groupCount != groups)
        state.SkipWithError("the dragged group joined");
    else if (host.framesPresented - presented != static_cast<int>(state.iterations()))
        state.SkipWithError("not one frame per move");
}
BENCHMARK_CAPTURE(BM_FrameBetweenTicks, 7x7_800x600, 800, 600, 640, 480, 7, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameBetweenTicks, 40x30_1920x1080, 1920, 1080, 1440, 1060, 40, 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameBetweenTicks, 100x100_3840x2160, 3840, 2160, 2304, 1728, 100, 100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
