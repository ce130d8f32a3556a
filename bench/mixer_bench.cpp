// The mixer with 16 looping sounds of mixed formats at 44100 Hz: the counter core_percent is the share of
// one core that mixing in real time takes (target under 2); vs_memcpy is the time over a memcpy of the
// output bytes measured in the same run.
#include <benchmark/benchmark.h>

#include "Baseline.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace tolvi;

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int OutputRate = 44100;
constexpr int ChunkFrames = 1024;  // what the device asks for per callback
constexpr int Sounds = 16;

WaveFormat Format(int channels, int bits, int rate) {
    WaveFormat f;
    f.channels = static_cast<std::uint16_t>(channels);
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    f.samplesPerSec = static_cast<std::uint32_t>(rate);
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    return f;
}

// Sixteen second-long loops, cycling through the formats the game meets, filled with a changing pattern.
std::vector<std::unique_ptr<SoundBuffer>> LoopingSounds(Mixer& mixer) {
    const WaveFormat formats[] = {Format(1, 8, 22000), Format(1, 16, 22050), Format(2, 16, 44100), Format(2, 8, 11025)};
    std::vector<std::unique_ptr<SoundBuffer>> sounds;
    for (int i = 0; i < Sounds; ++i) {
        const WaveFormat& f = formats[i % 4];
        auto sound = mixer.CreateSoundBuffer({f.avgBytesPerSec, f});
        LockedRegion region;
        sound->Lock(0, f.avgBytesPerSec, region);
        for (std::uint32_t b = 0; b < region.firstBytes; ++b)
            region.first[b] = static_cast<std::uint8_t>(b * 7 + i * 13);
        sound->Unlock(region);
        sound->SetVolume(-100 * i);
        sound->Play(true);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

void BM_MixSixteenLoopingSounds(benchmark::State& state) {
    Mixer mixer(OutputRate);
    const auto sounds = LoopingSounds(mixer);
    std::vector<std::int16_t> out(ChunkFrames * 2);
    const double memcpyNs = MemcpyNanoseconds(out.size() * sizeof(std::int16_t));
    const auto start = BenchClock::now();
    for (auto _ : state) {
        mixer.Mix(out.data(), ChunkFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    const double chunkNs = 1e9 * ChunkFrames / OutputRate;
    state.counters["core_percent"] = 100.0 * ns / chunkNs;
    state.counters["vs_memcpy"] = ns / memcpyNs;
}
BENCHMARK(BM_MixSixteenLoopingSounds);

}  // namespace
