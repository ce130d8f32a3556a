// The sorting aids on a 100 x 100 puzzle on a 3840 x 2160 field: laying every piece out for a spread
// (the D key, without its flight), gathering the edges (G), and the count of joined pieces a changed
// frame makes, each against a memcpy of the frame's bytes measured in the same run (counter vs_memcpy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Baseline.h"
#include "StartedGame.h"
#include "play/PlayGlobals.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"

using namespace tolvi;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<BenchGame> StartHugeGame() {
    auto bench = StartedGame();
    NewBenchGame(bench->game, 3840, 2160, 2880, 1620, 100, 100, 2024);
    return bench;
}

// Times `layout` on the dealt field; each lands at once, so the next lays the same groups out again from
// where they stand.
void TimeLayout(benchmark::State& state, void (*layout)(Game&)) {
    const auto bench = StartHugeGame();
    Game& game = bench->game;
    const double memcpyNs = FrameMemcpyNanoseconds(game.playFieldWidth, game.playFieldHeight);
    const auto start = Clock::now();
    for (auto _ : state) {
        layout(game);
        state.PauseTiming();
        EndSorting(game);
        state.ResumeTiming();
    }
    state.counters["vs_memcpy"] = NanosecondsPerIteration(state, start) / memcpyNs;
    state.counters["groups"] = game.puzzle.groupCount;
}

void BM_SpreadLayout_100x100_3840x2160(benchmark::State& state) { TimeLayout(state, SpreadOut); }
BENCHMARK(BM_SpreadLayout_100x100_3840x2160)->Unit(benchmark::kMillisecond);

// Gathering the 396 edge pieces into rows from the dealt field, with the inner pieces in their way moved
// aside (the G key, without its flight).
void BM_GatherLayout_100x100_3840x2160(benchmark::State& state) { TimeLayout(state, GatherEdges); }
BENCHMARK(BM_GatherLayout_100x100_3840x2160)->Unit(benchmark::kMillisecond);

void BM_JoinedCount_100x100(benchmark::State& state) {
    const auto bench = StartHugeGame();
    const Game& game = bench->game;
    const double memcpyNs = FrameMemcpyNanoseconds(game.playFieldWidth, game.playFieldHeight);
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(JoinedPieces(game.puzzle));
    state.counters["vs_memcpy"] = NanosecondsPerIteration(state, start) / memcpyNs;
}
BENCHMARK(BM_JoinedCount_100x100)->Unit(benchmark::kMicrosecond);

}  // namespace
