// Saving and restoring a 40 x 30 puzzle (1200 groups) end to end through the fake host, each next to a
// baseline in the same run: zlib at level 9 over the same content for the save, and making the masks
// alone (the largest share of a restore) for the restore; and the autosave's share on the game's thread.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "RunFolder.h"
#include "SavedContent.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "play/SaveRestore.h"
#include "puzzle/Piece.h"
#include "puzzle/SavedPuzzle.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

// A game on a fake host of its own with a dealt 40 x 30 puzzle, saved once to the run's own folder.
struct SavedGame {
    SavedGame() {
        host.SetMessageHandler(HandlerFor(game));
        host.codePage1251 = false;
        Init(game);
        PreparePieces(game, 40, 30);
        FitPicture(game);
        Puzzle& puzzle = game.puzzle;
        for (int i = 0; i < puzzle.groupCount; ++i) {
            Piece* p = puzzle.groupOrder[i].get();
            p->MoveBy((i * 37) % 760 - p->record->x, (i * 53) % 560 - p->record->y);
            for (int turn = 0; turn < i % 4; ++turn)
                p->Rotate();
        }
        path = RunFile("40x30.pzq");
        host.saveAnswer = path;
        host.Tick();
        SavePuzzle(game);
    }
    ~SavedGame() { std::filesystem::remove(path); }

    FakeHost host;
    ShellWindow window;
    Game game{host, window};
    std::string path;
};

void BM_ZlibLevel9SameContent(benchmark::State& state) {
    const auto saved = std::make_unique<SavedGame>();
    const std::vector<std::uint8_t> content = SavedContent(saved->game);
    std::vector<std::uint8_t> out(compressBound(content.size()));
    for (auto _ : state) {
        uLongf length = out.size();
        compress2(out.data(), &length, content.data(), content.size(), 9);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_ZlibLevel9SameContent)->Unit(benchmark::kMillisecond);

void BM_SavePuzzle40x30(benchmark::State& state) {
    const auto saved = std::make_unique<SavedGame>();
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePuzzle(saved->game));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saved->path));
}
BENCHMARK(BM_SavePuzzle40x30)->Unit(benchmark::kMillisecond);

// What the autosave does on the game's thread once a minute (the content with its preview, to be handed
// to the writer thread), against a memcpy of the same bytes: the frame it delays.
void BM_AutosaveContentOnGameThread40x30(benchmark::State& state) {
    const auto saved = std::make_unique<SavedGame>();
    std::size_t groupsAt = 0;
    const std::size_t bytes = RunningPuzzleContent(saved->game, groupsAt)->size();
    const double memcpyNs = MemcpyNanoseconds(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunningPuzzleContent(saved->game, groupsAt));
    state.counters["vs_memcpy"] = NanosecondsPerIteration(state, start) / memcpyNs;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AutosaveContentOnGameThread40x30)->Unit(benchmark::kMillisecond);

void BM_MasksAlone40x30(benchmark::State& state) {
    const auto saved = std::make_unique<SavedGame>();
    Puzzle& puzzle = saved->game.puzzle;
    std::vector<Piece*> pieces;
    for (int i = 0; i < puzzle.groupCount; ++i)
        for (Piece* p = puzzle.groupOrder[i].get(); p; p = p->next.get())
            pieces.push_back(p);
    for (auto _ : state)
        puzzle.cutter.MakeMasks(saved->game.pictureWidth, saved->game.pictureHeight, static_cast<int>(pieces.size()),
                                pieces.data());
}
BENCHMARK(BM_MasksAlone40x30)->Unit(benchmark::kMillisecond);

void BM_RestorePuzzle40x30(benchmark::State& state) {
    const auto saved = std::make_unique<SavedGame>();
    for (auto _ : state)
        benchmark::DoNotOptimize(RestorePuzzle(saved->game, saved->path));
    state.counters["groups"] = saved->game.puzzle.groupCount;
}
BENCHMARK(BM_RestorePuzzle40x30)->Unit(benchmark::kMillisecond);

}  // namespace
