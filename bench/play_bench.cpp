// The join check after a drag move, with 1200 single pieces and with one large group among many small
// ones; the tick's frame during a drag of a 1200-piece puzzle over a still and over a playing picture,
// and a tick at rest, against a memcpy of the frame's bytes measured in the same run (counter vs_memcpy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Baseline.h"
#include "StartedGame.h"
#include "play/Join.h"
#include "puzzle/Piece.h"

using namespace tolvi;

namespace {

using Clock = std::chrono::steady_clock;

// A game started on a fake host with the built-in picture cut 40 x 30 on a 1920 x 1080 field.
std::unique_ptr<BenchGame> StartBigGame() {
    auto bench = StartedGame();
    NewBenchGame(bench->game, 1920, 1080, 1440, 1060, 40, 30, 2024);
    return bench;
}

// Lays the pieces of the first `rows` rows upright on their places and joins them into one group.
void JoinFirstRows(Game& game, int rows) {
    const Puzzle& puzzle = game.puzzle;
    for (int index = 0; index < 40 * rows; ++index) {
        int at = 0;
        while (puzzle.groupOrder[at]->record->index != index)
            ++at;
        Piece* p = puzzle.groupOrder[at].get();
        while (p->record->rotation != 0)
            p->Rotate();
        p->MoveBy(game.pictureLeft + p->record->homeX - p->record->x,
                  game.pictureTop + p->record->homeY - p->record->y);
        RaiseGroup(game, at);
        JoinCheck(game);
    }
}

// Moves the top group back and forth by a pixel, running the check after every move as a drag does.
void DragAndCheck(benchmark::State& state, Game& game) {
    const Puzzle& puzzle = game.puzzle;
    Piece* top = puzzle.groupOrder[0].get();
    int step = 1;
    for (auto _ : state) {
        top->MoveBy(step, 0);
        JoinCheck(game);
        step = -step;
    }
    if (puzzle.groupOrder[0].get() != top)
        state.SkipWithError("the dragged group joined");
}

void BM_JoinCheck_1200Singles(benchmark::State& state) {
    const auto bench = StartBigGame();
    // Keep the dragged piece away from any place where it would join.
    bench->game.puzzle.groupOrder[0]->MoveBy(3000, 3000);
    DragAndCheck(state, bench->game);
}
BENCHMARK(BM_JoinCheck_1200Singles)->Unit(benchmark::kMicrosecond);

void BM_JoinCheck_LargeGroupAmongSingles(benchmark::State& state) {
    const auto bench = StartBigGame();
    const Puzzle& puzzle = bench->game.puzzle;
    JoinFirstRows(bench->game, 15);  // 600 pieces in one group, 600 single pieces
    Piece* large = puzzle.groupOrder[0].get();
    // A piece that is no neighbour lies within the tolerance of the large group: every move pays for
    // the neighbour pass over the large group's pieces.
    for (int i = 1; i < puzzle.groupCount; ++i) {
        Piece* p = puzzle.groupOrder[i].get();
        if (p->record->index == 40 * 29 + 39) {
            while (p->record->rotation != 0)
                p->Rotate();
            p->MoveBy(large->record->x + p->record->homeX - large->record->homeX - p->record->x,
                      large->record->y + p->record->homeY - large->record->homeY - p->record->y);
        }
    }
    state.counters["groups"] = puzzle.groupCount;
    DragAndCheck(state, bench->game);
}
BENCHMARK(BM_JoinCheck_LargeGroupAmongSingles)->Unit(benchmark::kMicrosecond);

// The built-in film playing, or paused so that its picture stays as a photo's does. The switch outlives
// the game, so it is set rather than toggled.
void SetAnimation(BenchGame& bench, bool playing) {
    if ((bench.game.puzzle.animationPlaying != 0) != playing)
        bench.host.Send(WindowId::Main, MsgKeyUp, 'P');
    bench.host.Tick();
}

// A frame as the timer draws it while the player drags the top piece: one mouse move with its join
// check, then what changed composed and presented. Over a playing film every tick also draws the pieces
// whose part of the film changed (counter damaged: the share of the field presented).
void BM_DragFrame(benchmark::State& state, bool playing) {
    const auto bench = StartBigGame();
    FakeHost& host = bench->host;
    const Game& game = bench->game;
    SetAnimation(*bench, playing);
    int x, y;
    GrabTopGroupAt(*bench, 900, 500, x, y);
    host.Tick();
    const double memcpyNs = FrameMemcpyNanoseconds(game.playFieldWidth, game.playFieldHeight);
    double damaged = 0;
    int step = 1;
    const auto start = Clock::now();
    for (auto _ : state) {
        x += step;
        step = -step;
        host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(x, y));
        host.Tick();
        for (const Rect& r : host.lastChanged)
            damaged += static_cast<double>(r.Area());
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_memcpy"] = ns / memcpyNs;
    state.counters["damaged"] = damaged / static_cast<double>(state.iterations()) /
                                (static_cast<double>(game.playFieldWidth) * game.playFieldHeight);
    host.Send(WindowId::PlayField, MsgLeftButtonUp, 0, PackPoint(x, y));
}
BENCHMARK_CAPTURE(BM_DragFrame, still_40x30_1920x1080, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DragFrame, film_40x30_1920x1080, true)->Unit(benchmark::kMillisecond);

// A tick with nothing moving on a still picture: the clock is kept, nothing is composed or presented.
void BM_IdleTick_40x30_1920x1080(benchmark::State& state) {
    const auto bench = StartBigGame();
    FakeHost& host = bench->host;
    const Game& game = bench->game;
    SetAnimation(*bench, false);
    host.Tick();
    const int presented = host.framesPresented;
    const double memcpyNs = FrameMemcpyNanoseconds(game.playFieldWidth, game.playFieldHeight);
    const auto start = Clock::now();
    for (auto _ : state)
        host.Tick();
    state.counters["vs_memcpy"] = NanosecondsPerIteration(state, start) / memcpyNs;
    if (host.framesPresented != presented)
        state.SkipWithError("a tick at rest presented a frame");
}
BENCHMARK(BM_IdleTick_40x30_1920x1080)->Unit(benchmark::kMicrosecond);

// A tick at rest over the playing film of the built-in puzzle on its own field: the film's next frame,
// the pieces cut from the squares it changed, composed and presented; what the program spends at rest
// with a film, less the desktop's part (counter damaged: the share of the field presented).
void BM_FilmTick_7x7_800x600(benchmark::State& state) {
    auto bench = StartedGame();
    NewBenchGame(bench->game, 800, 600, 640, 480, 7, 7, 2024);
    FakeHost& host = bench->host;
    SetAnimation(*bench, true);
    const double memcpyNs = FrameMemcpyNanoseconds(800, 600);
    double damaged = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        host.Tick();
        for (const Rect& r : host.lastChanged)
            damaged += static_cast<double>(r.Area());
    }
    state.counters["vs_memcpy"] = NanosecondsPerIteration(state, start) / memcpyNs;
    state.counters["damaged"] = damaged / static_cast<double>(state.iterations()) / (800.0 * 600.0);
}
BENCHMARK(BM_FilmTick_7x7_800x600)->Unit(benchmark::kMicrosecond);

}  // namespace
