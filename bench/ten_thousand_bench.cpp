// A 100 x 100 puzzle (10,000 pieces) on a 3840 x 2160 field: starting it (cutting, masks, dealing), one
// timer frame of it dealt (the frames between ticks while a piece is dragged are measured with the
// others of their kind), the join check of a drag move, saving and restoring, each against a baseline of the same run: memcpy of the frame's bytes (counter vs_memcpy)
// or of the records the check reads, zlib level 9 over the same content (vs_zlib), making the masks
// alone (vs_masks). Targets: a start under 0.2 s, a frame under 8 ms, a join check under 20 us, a save
// under 0.3 s.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "display/Piece.h"
#include "persistence/ByteWriter.h"
#include "persistence/SaveRestore.h"
#include "persistence/SavedPuzzle.h"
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

constexpr int FieldWidth = 3840;
constexpr int FieldHeight = 2160;
constexpr int Side = 100;

// The program on a 4K screen with the field at 3840 x 2160.
FakeHost& StartOn4kField() {
    static FakeHost host;
    static bool started = false;
    SetHost(&host);  // other benchmarks set hosts of their own
    if (!started) {
        host.SetMessageHandler(&DispatchMessage);
        host.codePage1251 = false;
        host.metrics = {3, 3, 19, FieldWidth, FieldHeight + 40};
        started = Init();
        SetPlayFieldSize(FieldWidth, FieldHeight);
    }
    return host;
}

// The built-in puzzle's 640 x 480 video beside the program, by its full path.
std::string Picture() { return programDirectory + std::string(startupPuzzle.header.PictureName()); }

NewPuzzleSettings HugePuzzle() {
    NewPuzzleSettings settings;
    settings.picturePath = Picture();
    settings.cols = Side;
    settings.rows = Side;
    return settings;
}

// A dealt 100 x 100 puzzle from a fixed seed; false when it did not start at its size.
bool DealHugePuzzle() {
    StartOn4kField();
    SeedRandom(2026);
    return StartPuzzleFromPicture(HugePuzzle()) && puzzle.groupCount == Side * Side && playFieldWidth == FieldWidth;
}

double FrameMemcpyNanoseconds() { return MemcpyNanoseconds(static_cast<std::size_t>(FieldWidth) * FieldHeight * 2); }

// What Start does once the picture has loaded: the cut, the masks at the fitted size, shuffle and deal.
void BM_StartNewPuzzle_100x100_3840x2160(benchmark::State& state) {
    StartOn4kField();
    const double memcpyNs = FrameMemcpyNanoseconds();
    std::uint32_t seed = 1;
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto picture = LoadNewPuzzlePicture(Picture());
        SeedRandom(seed++);
        state.ResumeTiming();
        const auto start = Clock::now();
        StartNewPuzzle(HugePuzzle(), std::move(picture));
        ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    if (puzzle.groupCount != Side * Side)
        state.SkipWithError("the puzzle did not start at its size");
    state.counters["vs_memcpy"] = ns / static_cast<double>(state.iterations()) / memcpyNs;
}
BENCHMARK(BM_StartNewPuzzle_100x100_3840x2160)->Unit(benchmark::kMillisecond)->Iterations(5);

// One timer frame of the dealt puzzle: clock, background, outline, all 10,000 pieces, shadow, present.
void BM_Frame_100x100_3840x2160(benchmark::State& state) {
    if (!DealHugePuzzle()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    FakeHost& host = StartOn4kField();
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
BENCHMARK(BM_Frame_100x100_3840x2160)->Unit(benchmark::kMillisecond);

// The check after a drag move among 10,000 single pieces, against a memcpy of the head records it reads.
void BM_JoinCheck_10000Singles(benchmark::State& state) {
    if (!DealHugePuzzle()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    Piece* top = puzzle.groupOrder[0];
    top->MoveBy(FieldWidth + 500 - top->record->x, 0);  // nowhere it could join
    const double memcpyNs = MemcpyNanoseconds(sizeof(PieceRecord) * Side * Side);
    int step = 1;
    const auto start = Clock::now();
    for (auto _ : state) {
        top->MoveBy(step, 0);
        puzzle.JoinCheck();
        step = -step;
    }
    const double ns = NanosecondsPerIteration(state, start);
    if (puzzle.groupOrder[0] != top || puzzle.groupCount != Side * Side)
        state.SkipWithError("the dragged piece joined");
    state.counters["vs_memcpy"] = ns / memcpyNs;
}
BENCHMARK(BM_JoinCheck_10000Singles)->Unit(benchmark::kMicrosecond);

class Collector : public ByteWriter {
public:
    bool WriteBytes(const void* data, std::size_t n) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        content.insert(content.end(), bytes, bytes + n);
        return true;
    }
    std::vector<std::uint8_t> content;
};

// Nanoseconds of zlib at level 9 over the content a save of the current puzzle writes.
double ZlibLevel9Nanoseconds() {
    Collector writer;
    Image preview;
    AllocateImage(preview, 200, 150, 400, 16);
    WriteSavedStart(writer, puzzle.pictureSource->fileName, preview, puzzle.cols, puzzle.rows, true, false, 0,
                    puzzle.groupCount);
    FreeImage(preview);
    for (int i = 0; i < puzzle.groupCount; ++i)
        puzzle.groupOrder[i]->Save(writer);
    std::vector<std::uint8_t> out(compressBound(writer.content.size()));
    constexpr int Runs = 3;
    const auto start = Clock::now();
    for (int run = 0; run < Runs; ++run) {
        uLongf length = out.size();
        compress2(out.data(), &length, writer.content.data(), writer.content.size(), 9);
        benchmark::DoNotOptimize(length);
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / Runs;
}

std::string SavePath() { return (std::filesystem::temp_directory_path() / "tolvi-bench-100x100.pzq").string(); }

// Saving the dealt puzzle end to end: the preview, every group, the compressed blocks, the file.
void BM_SavePuzzle_100x100(benchmark::State& state) {
    if (!DealHugePuzzle()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    FakeHost& host = StartOn4kField();
    host.saveAnswer = SavePath();
    host.Tick();
    const double zlibNs = ZlibLevel9Nanoseconds();
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePuzzle());
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_zlib"] = ns / zlibNs;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(host.saveAnswer));
}
BENCHMARK(BM_SavePuzzle_100x100)->Unit(benchmark::kMillisecond);

// Restoring that file: reading, inflating, the masks of every piece, turning and placing the groups.
void BM_RestorePuzzle_100x100(benchmark::State& state) {
    if (!DealHugePuzzle()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    FakeHost& host = StartOn4kField();
    host.saveAnswer = SavePath();
    host.Tick();
    if (!SavePuzzle()) {
        state.SkipWithError("the puzzle was not saved");
        return;
    }
    std::vector<Piece*> pieces;
    for (int i = 0; i < puzzle.groupCount; ++i)
        for (Piece* p = puzzle.groupOrder[i]; p; p = p->next.get())
            pieces.push_back(p);
    const auto masksStart = Clock::now();
    puzzle.cutter.MakeMasks(pictureWidth, pictureHeight, static_cast<int>(pieces.size()), pieces.data());
    const double masksNs = std::chrono::duration<double, std::nano>(Clock::now() - masksStart).count();
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(RestorePuzzle(host.saveAnswer));
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_masks"] = ns / masksNs;
    std::filesystem::remove(host.saveAnswer);
}
BENCHMARK(BM_RestorePuzzle_100x100)->Unit(benchmark::kMillisecond);

}  // namespace
