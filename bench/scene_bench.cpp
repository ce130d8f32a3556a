// One tick of an animated scene: a 320 x 240 background, a transparent full-frame overlay and three
// moving animations composed and scaled into a 640 x 480 picture; vs_memcpy compares with a memcpy
// of the picture's bytes, tick_share with the 66 ms frame period.
#include <benchmark/benchmark.h>

#include "Baseline.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/Image.h"
#include "packing/ArchiveWriter.h"
#include "packing/SceneContent.h"
#include "pictures/Scene.h"
#include "platform/fake/FakeHost.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

namespace {

// The same seed gives the same pixels, so runs are comparable. With holes, each row has 16-pixel
// runs of which every third is clear, shifting left by one run per row: row 0 is clear at columns
// 0-15 and 48-63, row 1 at 32-47.
RgbaImage Noise(int width, int height, std::uint32_t seed, bool holes) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 214013u + 2531011u;
        const bool clear = holes && (i / width + i % width / 16) % 3 == 0;
        // A clear pixel is all zero, alpha included; the others are opaque and keep only the top
        // three bits of each colour channel.
        image.pixels.push_back(clear ? 0u : 0xFF000000u | ((seed >> 8) & 0xE0E0E0u));
    }
    return image;
}

void SceneTick(benchmark::State& state) {
    FakeHost host;
    // Started as the game starts it, so that the scene plays into sound as it does in play.
    SoundSystem soundSystem;
    soundSystem.StartSound(host, WindowId::PlayField);
    std::vector<PackEntry> entries = {PictureEntry("back", "fon0", Noise(320, 240, 1, false), {}, PackMethod::Huffman),
                                      PictureEntry("reeds", "gla0", Noise(320, 240, 2, true), {}, PackMethod::Huffman)};
    std::string script = "gla0 reeds 1\n0\n";
    for (int a = 0; a < 3; ++a) {
        std::vector<AnimationFrame> frames;
        for (int i = 0; i < 8; ++i)
            frames.push_back(
                {Noise(48, 32, 10u + static_cast<std::uint32_t>(i), true), {20 * i + 40 * a, 60 * a, 0, 0}});
        const std::string name = "fish" + std::to_string(a);
        entries.push_back(AnimationEntry(name, frames, {}, PackMethod::Lzss));
        script += "anic " + name + " 1\n0\n";
    }
    script += "fon0 back 1\n0\n";
    entries.push_back(ScriptEntry("pond.scn", script, PackMethod::Stored));
    std::vector<std::uint8_t> bytes;
    std::string error;
    WriteArchive("bench", entries, bytes, error);
    Scene scene(soundSystem, "pond.scn",
                std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), 0), 0);
    Image picture;
    AllocateImage(picture, 640, 480, PlainPitch16(640), 16);
    for (int i = 0; i < 8; ++i)
        scene.DrawScene(picture);  // every frame read once, as after the first round

    const std::size_t pictureBytes = static_cast<std::size_t>(picture.pitch) * static_cast<std::size_t>(picture.height);
    const double memcpyNs = MemcpyNanoseconds(pictureBytes);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.DrawScene(picture);
        benchmark::ClobberMemory();
    }
    const double ns = NanosecondsPerIteration(state, start);
    state.counters["vs_memcpy"] = ns / memcpyNs;
    state.counters["tick_share"] = ns / 66e6;
}

}  // namespace

BENCHMARK(SceneTick)->Unit(benchmark::kMicrosecond);
