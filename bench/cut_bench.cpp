// Cutting and masking a new puzzle, and drawing one frame of a 1200-piece puzzle against a memcpy of
// the frame's bytes measured in the same run (counter vs_memcpy).
#include <benchmark/benchmark.h>

#include "Baseline.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Image.h"
#include "core/Random.h"
#include "core/Stripes.h"
#include "display/Layers.h"
#include "puzzle/Piece.h"
#include "puzzle/ShapeCutter.h"

using namespace tolvi;

namespace {

// The generator the cuts and deals draw from, seeded by each benchmark.
Random generator;

using Clock = std::chrono::steady_clock;

struct Puzzle {
    ShapeCutter cutter;
    std::vector<std::unique_ptr<Piece>> pieces;
};

void CutAndMask(benchmark::State& state, int cols, int rows, int width, int height) {
    Puzzle puzzle;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        generator.Seed(seed++);
        puzzle.pieces = puzzle.cutter.CutShapes(generator, 100, 100, cols, rows);
        puzzle.cutter.MakeMasks(width, height, cols * rows, puzzle.pieces);
        benchmark::DoNotOptimize(puzzle.pieces[0]->record->mask.get());
    }
}

void BM_CutAndMask_7x7_640x480(benchmark::State& state) { CutAndMask(state, 7, 7, 640, 480); }
void BM_CutAndMask_40x30_1900x1060(benchmark::State& state) { CutAndMask(state, 40, 30, 1900, 1060); }
BENCHMARK(BM_CutAndMask_7x7_640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAndMask_40x30_1900x1060)->Unit(benchmark::kMillisecond);

// One frame of a dealt 40 x 30 puzzle on a 1920 x 1080 field, made as the play makes it: the background
// and every group but the top one in stripes side by side, then the top group's shadow and the group.
void BM_Frame_40x30_1920x1080(benchmark::State& state) {
    constexpr int fieldWidth = 1920, fieldHeight = 1080, cols = 40, rows = 30;
    constexpr int pictureWidth = fieldWidth - 20, pictureHeight = fieldHeight - 20;
    Image back, picture, shadow;
    AllocateImage(back, fieldWidth, fieldHeight, (fieldWidth + 3) / 4 * 8, 16);
    AllocateImage(picture, pictureWidth, pictureHeight, pictureWidth * 2, 16);
    AllocateImage(shadow, fieldWidth + ShadowMargin, fieldHeight + ShadowMargin, fieldWidth + ShadowMargin, 8);
    std::uint32_t pattern = 7;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            picture.Row16(y)[x] = static_cast<std::uint16_t>(pattern = pattern * 1103515245u + 12345u);

    Puzzle puzzle;
    generator.Seed(2024);
    puzzle.pieces = puzzle.cutter.CutShapes(generator, 100, 100, cols, rows);
    puzzle.cutter.MakeMasks(pictureWidth, pictureHeight, cols * rows, puzzle.pieces);
    // Dealt as a new game deals: shuffled, turned at random, one per cell over the field.
    const int n = cols * rows;
    for (int i = 0; i < n; ++i)
        std::swap(puzzle.pieces[i], puzzle.pieces[generator.Next() % n]);
    for (int i = 0; i < n; ++i) {
        Piece* p = puzzle.pieces[i].get();
        const int turns = generator.Next() & 3;
        while (p->record->rotation != turns)
            p->Rotate();
        p->MoveBy((i % cols) * fieldWidth / cols + generator.Next() * 4 / 32767 - p->record->x,
                  (i / cols) * fieldHeight / rows + generator.Next() * 4 / 32767 - p->record->y);
    }

    StripeWorkers workers;
    const double memcpyNs = FrameMemcpyNanoseconds(fieldWidth, fieldHeight);
    const auto start = Clock::now();
    for (auto _ : state) {
        DrawLayers(
            &back, &picture, puzzle.pieces.data() + 1, n - 1, Everywhere,
            [&](const Rect& area) { Piece::PaintBackground(&back, nullptr, 0xA514, 1, 1, area); }, &workers);
        puzzle.pieces[0]->DrawShadow(&back, &shadow, n);
        puzzle.pieces[0]->Draw(&back, &picture);
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_memcpy"] = ns / memcpyNs;
}
BENCHMARK(BM_Frame_40x30_1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
