// One draw of a playing 640 x 480 video into the picture image (decode, conversion to RGB565, scaling):
// the counter frame_percent is its share of the 66 ms frame period (target: a draw under 5 ms, 7.5%);
// vs_memcpy is the time over a memcpy of the frame's bytes measured in the same run. The built-in frog
// video (MPEG-4 Part 2) and an MJPEG copy of it, into a picture image of the same size and one enlarged.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "Baseline.h"
#include "RunFolder.h"
#include "core/Image.h"
#include "pictures/VideoPicture.h"
#include "platform/fake/FakeHost.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr double framePeriodNs = 66e6;

const std::string& FrogPath() {
    static const std::string path = std::string(TOLVI_SOURCE_DIR) + "/resources/builtin/frog.avi";
    return path;
}

// The frog video's picture re-encoded as MJPEG, made once per run in the run's own folder.
const std::string& MjpegPath() {
    static const std::string path = [] {
        const std::string out = RunFile("frog-mjpeg.avi");
        const std::string command = "ffmpeg -v error -y -i '" + FrogPath() + "' -an -c:v mjpeg -q:v 3 '" + out + "'";
        return std::system(command.c_str()) == 0 ? out : std::string();
    }();
    return path;
}

void DrawPlayingVideo(benchmark::State& state, const std::string& path) {
    FakeHost host;
    // Started as the game starts it, so that the video's sound is streamed as it is in play.
    SoundSystem soundSystem;
    soundSystem.StartSound(host, WindowId::PlayField);
    VideoPicture video;
    if (path.empty() || !video.Open(host, soundSystem, path.c_str())) {
        state.SkipWithError("the video does not open");
        return;
    }
    video.playing = 1;
    Image picture;
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    AllocateImage(picture, width, height, PlainPitch16(width), 16);
    const double memcpyNs = FrameMemcpyNanoseconds(video.width, video.height);

    const auto start = BenchClock::now();
    for (auto _ : state) {
        video.Draw(&picture);
        benchmark::DoNotOptimize(picture.bits);
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["ms_per_draw"] = ns / 1e6;
    state.counters["frame_percent"] = 100.0 * ns / framePeriodNs;
    state.counters["vs_memcpy"] = ns / memcpyNs;
    video.Close();
}

void BM_DrawFrogVideo(benchmark::State& state) { DrawPlayingVideo(state, FrogPath()); }
void BM_DrawMjpegVideo(benchmark::State& state) { DrawPlayingVideo(state, MjpegPath()); }

// Whole loops of the 180-frame video, so the seek back at its end is counted in its share.
BENCHMARK(BM_DrawFrogVideo)->Arg(640)->Arg(800)->Iterations(540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMjpegVideo)->Arg(640)->Arg(800)->Iterations(540)->Unit(benchmark::kMillisecond);

}  // namespace
