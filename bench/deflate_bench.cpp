// The block codec and the saved-puzzle stream, each against plain zlib on the same bytes in the same
// run; the counter vs_zlib is our time over zlib's (compress2 at level 9 / uncompress, zlib format).
#include <benchmark/benchmark.h>

#include <zlib.h>
#include "Baseline.h"
#include "RunFolder.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/Deflate.h"
#include "puzzle/PuzzleStream.h"

using namespace tolvi;

using BenchClock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// Unscoped, so the values convert to the integers that Arg takes and state.range gives back.
enum Kind { Preview, Groups, Noise };

// One 65536-byte block like a saved puzzle's: RGB565 pixels of a soft picture, group records of
// floats and small integers, or bytes that do not compress.
static const Bytes& Block(int kind) {
    // References into a std::map stay valid when other keys are added, so a caller can hold one
    // kind's block while another is being made.
    static std::map<int, Bytes> blocks;
    // Looking up a new kind inserts an empty vector, and being empty is the sign that it still has
    // to be filled.
    Bytes& block = blocks[kind];
    if (!block.empty())
        return block;
    block.resize(65536);
    // Each kind starts its own generator from the same seed, so its bytes do not depend on which
    // kinds were made before it.
    std::mt19937 random(17);
    for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
        std::uint16_t value = 0;
        if (kind == Preview) {
            const std::size_t x = (i / 2) % 200, y = (i / 2) / 200;
            // Pixel x = 70, y = 30 gets red 10, green 100 / 5 = 20 and blue 5. Red needs no
            // modulo: its largest value, 199 / 7 = 28, fits in five bits.
            value = static_cast<std::uint16_t>(((x / 7) << 11) | (((x + y) / 5 % 64) << 5) | (y / 6 % 32));
            // About one pixel in eight has its lowest blue bit flipped, so the bands are not
            // perfectly regular.
            if (random() % 8 == 0)
                value ^= 1;
        } else if (kind == Groups) {
            // Records are 50 values, or 100 bytes, long. The first 40 look like the upper halves
            // of floats from 0.5 to just under 2, and the last ten repeat the record's number
            // modulo 49: bytes 380 to 399 hold the value 3 ten times.
            value = (i / 2) % 50 < 40 ? static_cast<std::uint16_t>(0x3F00 + random() % 256)
                                      : static_cast<std::uint16_t>((i / 100) % 49);
        } else {
            value = static_cast<std::uint16_t>(random());
        }
        // The low byte goes first whatever the machine's byte order, so the block is the same
        // everywhere.
        block[i] = static_cast<std::uint8_t>(value);
        block[i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return block;
}

static const char* KindName(int kind) { return kind == Preview ? "preview" : kind == Groups ? "groups" : "noise"; }

// Nanoseconds per call of operation, averaged over a tenth of a second.
template <typename Operation>
static double Nanoseconds(Operation operation) {
    // The operation runs at least once, even if it takes longer than the tenth of a second. The
    // clock is read after every call, so that small cost is part of the average.
    long calls = 0;
    const auto start = BenchClock::now();
    auto now = start;
    do {
        operation();
        benchmark::ClobberMemory();
        ++calls;
        now = BenchClock::now();
    } while (now - start < std::chrono::milliseconds(100));
    return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(calls);
}

// Times an operation that handles one 65536-byte block per call, the size the throughput is
// counted with. Below 1 the counter means faster than the baseline: 300 ns against 400 ns gives
// 0.75.
template <typename Operation>
static void Measure(benchmark::State& state, double baselineNs, Operation operation) {
    const auto start = BenchClock::now();
    for (auto _ : state) {
        operation();
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
    state.counters["vs_zlib"] = ns / baselineNs;
}

static Bytes ZlibCompress(const Bytes& data) {
    // length goes in as the room available and comes back as the bytes written. compressBound
    // covers the worst case, so data that does not compress fits as well.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    Bytes out(length);
    compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 9);
    out.resize(length);
    return out;
}

static void BM_CompressBlock(benchmark::State& state) {
    const Bytes& block = Block(static_cast<int>(state.range(0)));
    state.SetLabel(KindName(static_cast<int>(state.range(0))));
    const double zlibNs = Nanoseconds([&] { benchmark::DoNotOptimize(ZlibCompress(block)); });
    // Set inside the timed operation and read after it; 0 stands for a call that returned no
    // stream.
    std::size_t stored = 0;
    Measure(state, zlibNs, [&] {
        auto stream = CompressBlock(block.data(), block.size());
        stored = stream ? stream->size() : 0;
        benchmark::DoNotOptimize(stream);
    });
    state.counters["stored_bytes"] = static_cast<double>(stored);
    state.counters["zlib_bytes"] = static_cast<double>(ZlibCompress(block).size());
}
BENCHMARK(BM_CompressBlock)->Arg(Preview)->Arg(Groups)->Arg(Noise);

static void BM_DecompressBlock(benchmark::State& state) {
    const Bytes& block = Block(static_cast<int>(state.range(0)));
    state.SetLabel(KindName(static_cast<int>(state.range(0))));
    const Bytes ours = CompressBlock(block.data(), block.size()).value();
    const Bytes theirs = ZlibCompress(block);
    Bytes out(65536);
    const double zlibNs = Nanoseconds([&] {
        // uncompress overwrites length with the decoded size, so the room has to be stated afresh
        // on every call.
        uLongf length = static_cast<uLongf>(out.size());
        uncompress(out.data(), &length, theirs.data(), static_cast<uLong>(theirs.size()));
        benchmark::DoNotOptimize(out.data());
    });
    Measure(state, zlibNs,
            [&] { benchmark::DoNotOptimize(DecompressBlock(ours.data(), ours.size(), out.data(), out.size())); });
}
BENCHMARK(BM_DecompressBlock)->Arg(Preview)->Arg(Groups)->Arg(Noise);

// A saved puzzle's worth of content (the 7 x 7 example: 70649 bytes, two blocks) written to a file
// and read back, against zlib compressing and inflating the same two blocks in memory.
static void BM_PuzzleStreamRoundTrip(benchmark::State& state) {
    Bytes content(Block(Preview).begin(), Block(Preview).end());
    // The second part is the first 70649 - 65536 = 5113 bytes of the groups block.
    content.insert(content.end(), Block(Groups).begin(), Block(Groups).begin() + (70649 - 65536));
    const std::string path = RunFile("stream.pzq");
    const double zlibNs = Nanoseconds([&] {
        Bytes out(65536);
        for (int kind : {Preview, Groups}) {
            const Bytes packed = ZlibCompress(Block(kind));
            uLongf length = static_cast<uLongf>(out.size());
            uncompress(out.data(), &length, packed.data(), static_cast<uLong>(packed.size()));
        }
        benchmark::DoNotOptimize(out.data());
    });
    Bytes back(content.size());
    const auto start = BenchClock::now();
    for (auto _ : state) {
        {
            // The inner scope destroys the writer before the reader opens the same path; without
            // it both would have the file open at once.
            PuzzleStream writer(path, true);
            writer.WriteBytes(content.data(), content.size());
        }
        PuzzleStream reader(path, false);
        reader.ReadBytes(back.data(), back.size());
        benchmark::DoNotOptimize(back.data());
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_zlib"] = ns / zlibNs;
    std::remove(path.c_str());
}
BENCHMARK(BM_PuzzleStreamRoundTrip)->Unit(benchmark::kMillisecond);
