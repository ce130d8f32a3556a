// Ten thousand pieces, a 100 x 100 puzzle on a 3840 x 2160 field: the join check of a drag move among
// 10,000 single pieces, saving and restoring, each against a baseline of the same run: memcpy of the
// records the check reads (counter vs_memcpy), zlib level 9 over the same content (vs_zlib), making the
// masks alone (vs_masks). Targets: a join check under 20 us, a save under 0.3 s. Starting the puzzle and
// its frames are measured with the other new puzzles and frames.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "LargePuzzle.h"
#include "RunFolder.h"
#include "SavedContent.h"
#include "core/Random.h"
#include "play/Join.h"
#include "play/SaveRestore.h"
#include "puzzle/Piece.h"

using namespace tolvi;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FieldWidth = 3840;
constexpr int FieldHeight = 2160;
constexpr int Side = 100;

// A game with a dealt 100 x 100 puzzle from a fixed seed, one frame drawn (the saved preview is made from
// it), saves going to the run's own folder; null when it did not start at its size.
std::unique_ptr<BenchGame> DealHugePuzzle() {
    auto bench = StartOnField(FieldWidth, FieldHeight);
    bench->game.random.Seed(2026);
    if (!StartPuzzleFromPicture(bench->game, SquarePuzzle(bench->game, Side)) ||
        bench->game.puzzle.groupCount != Side * Side)
        return nullptr;
    bench->host.saveAnswer = RunFile("100x100.pzq");
    bench->host.Tick();
    return bench;
}

void BM_JoinCheck_10000Singles(benchmark::State& state) {
    const auto bench = DealHugePuzzle();
    if (!bench) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    Game& game = bench->game;
    const Puzzle& puzzle = game.puzzle;
    Piece* top = puzzle.groupOrder[0].get();
    top->MoveBy(FieldWidth + 500 - top->record->x, 0);  // nowhere it could join
    const double memcpyNs = MemcpyNanoseconds(sizeof(PieceRecord) * Side * Side);
    int step = 1;
    const auto start = Clock::now();
    for (auto _ : state) {
        top->MoveBy(step, 0);
        JoinCheck(game);
        step = -step;
    }
    const double ns = NanosecondsPerIteration(state, start);
    if (puzzle.groupOrder[0].get() != top || puzzle.groupCount != Side * Side)
        state.SkipWithError("the dragged piece joined");
    state.counters["vs_memcpy"] = ns / memcpyNs;
}
BENCHMARK(BM_JoinCheck_10000Singles)->Unit(benchmark::kMicrosecond);

// Nanoseconds of zlib at level 9 over the content a save of the current puzzle writes.
double ZlibLevel9Nanoseconds(const Game& game) {
    const std::vector<std::uint8_t> content = SavedContent(game);
    std::vector<std::uint8_t> out(compressBound(content.size()));
    constexpr int Runs = 3;
    const auto start = Clock::now();
    for (int run = 0; run < Runs; ++run) {
        uLongf length = out.size();
        compress2(out.data(), &length, content.data(), content.size(), 9);
        benchmark::DoNotOptimize(length);
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / Runs;
}

// Saving the dealt puzzle end to end: the preview, every group, the compressed blocks, the file.
void BM_SavePuzzle_100x100(benchmark::State& state) {
    const auto bench = DealHugePuzzle();
    if (!bench) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    const FakeHost* host = &bench->host;
    const double zlibNs = ZlibLevel9Nanoseconds(bench->game);
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePuzzle(bench->game));
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_zlib"] = ns / zlibNs;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(host->saveAnswer));
    std::filesystem::remove(host->saveAnswer);
}
BENCHMARK(BM_SavePuzzle_100x100)->Unit(benchmark::kMillisecond);

// Restoring that file: reading, inflating, the masks of every piece, turning and placing the groups.
void BM_RestorePuzzle_100x100(benchmark::State& state) {
    const auto bench = DealHugePuzzle();
    if (!bench || !SavePuzzle(bench->game)) {
        state.SkipWithError("the puzzle was not saved");
        return;
    }
    const FakeHost* host = &bench->host;
    Game& game = bench->game;
    Puzzle& puzzle = game.puzzle;
    std::vector<Piece*> pieces;
    for (int i = 0; i < puzzle.groupCount; ++i)
        for (Piece* p = puzzle.groupOrder[i].get(); p; p = p->next.get())
            pieces.push_back(p);
    const auto masksStart = Clock::now();
    puzzle.cutter.MakeMasks(game.pictureWidth, game.pictureHeight, static_cast<int>(pieces.size()), pieces.data());
    const double masksNs = std::chrono::duration<double, std::nano>(Clock::now() - masksStart).count();
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(RestorePuzzle(game, host->saveAnswer));
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_masks"] = ns / masksNs;
    std::filesystem::remove(host->saveAnswer);
}
BENCHMARK(BM_RestorePuzzle_100x100)->Unit(benchmark::kMillisecond);

}  // namespace
