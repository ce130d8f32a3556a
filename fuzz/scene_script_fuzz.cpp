// Fuzz target: any bytes as the scene script of an archive of a few real elements and sounds; the
// scene is built, drawn for some frames and sent every play and sound command.
// Build: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "packing/ArchiveWriter.h"
#include "packing/SceneContent.h"
#include "pictures/PictureSource.h"
#include "pictures/Scene.h"
#include "scene_fuzz_support.h"

using namespace tolvi;

namespace {

// The pixels come from a linear congruential sequence, so one seed gives the same picture in every
// run. A pixel is 0 when the shifted seed divides by three, otherwise its top byte is 0xFF; the
// shift leaves 24 bits, which cannot disturb that byte.
RgbaImage Picture(int width, int height, std::uint32_t seed) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 214013u + 2531011u;
        image.pixels.push_back((seed >> 8) % 3 == 0 ? 0u : 0xFF000000u | (seed >> 8));
    }
    return image;
}

std::vector<std::uint8_t> Wave() {
    // A 44-byte header for mono 8-bit PCM: 0x2B11 is 11025 samples a second, and the RIFF size of
    // 44 is the 36 header bytes after that field plus 8 sample bytes.
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 44, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                     ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x11, 0x2B, 0,   0,   0x11, 0x2B,
                                     0,   0,   1,   0,   8,  0, 'd', 'a', 't', 'a',  8,    0,   0,   0};
    // The count must equal the data size of 8 in the header; the samples alternate between 128 and
    // 148.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(128 + 20 * (i % 2)));
    return out;
}

// Every entry but the script, made once.
const std::vector<PackEntry>& Elements() {
    // Built on the first call and shared by later inputs, so callers must copy the list before
    // adding to it.
    static const std::vector<PackEntry> entries = [] {
        std::vector<PackEntry> list;
        list.push_back(PictureEntry("back", "fon0", Picture(12, 9, 1), {}, PackMethod::Stored));
        list.push_back(PictureEntry("wide", "fon0", Picture(20, 3, 2), {2, 1, -4, 0}, PackMethod::Stored));
        list.push_back(PictureEntry("glass", "gla0", Picture(5, 4, 3), {3, 3, -1, -1}, PackMethod::Stored));
        std::vector<AnimationFrame> frames;
        for (int i = 0; i < 4; ++i)
            frames.push_back({Picture(3 + i, 2, 10u + static_cast<std::uint32_t>(i)), {i, i, 0, 0}});
        list.push_back(AnimationEntry("fish", frames, {}, PackMethod::Stored));
        // One cue names the sound added below, the other a name no entry of this list has, so both
        // lookups are tried.
        list.push_back(AnimationEntry("frog", frames, {{1, "plop"}, {3, "nosuch"}}, PackMethod::Stored));
        list.push_back(CutoutEntry("hole", "back", Picture(6, 6, 4), {1, 1, 0, 0}, PackMethod::Stored));
        PackEntry sound;
        std::string error;
        if (SoundEntry("plop", Wave(), PackMethod::Stored, sound, error))
            list.push_back(sound);
        return list;
    }();
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scene_fuzz::StartedSounds started;
    SoundSystem& soundSystem = started.sounds;
    // A copy, because the script of this input is appended to it.
    std::vector<PackEntry> entries = Elements();
    entries.emplace_back("s.scn", EntryTag("scn0"), std::vector<std::uint8_t>(data, data + size), PackMethod::Stored);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!WriteArchive("fuzz", entries, bytes, error))
        return 0;
    // The first byte picks the sound value and still belongs to the script: 's' (115, odd) gives
    // -1, '0' (48) and an empty input give 0.
    const std::int32_t soundValue = size > 0 && data[0] % 2 == 1 ? -1 : 0;
    {
        // The stream only views `bytes`, which is therefore declared outside this block and
        // outlives the scene.
        auto archive =
            std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), 0);
        Scene scene(soundSystem, "s.scn", std::move(archive), soundValue);
        Image picture;
        AllocateImage(picture, 17, 13, PlainPitch16(17), 16);
        // CommandStSt stands at positions 0 and 5, so that i % 2 sends it once with 0 and once
        // with 1.
        const std::uint32_t codes[] = {CommandStSt, CommandPlFF, CommandSOFF, CommandPON,
                                       CommandSOON, CommandStSt, CommandSzPl};
        for (std::size_t i = 0; i < std::size(codes); ++i) {
            scene.DrawScene(picture);
            scene.CommandScene(codes[i], static_cast<std::int32_t>(i % 2));
        }
    }
    // Checked after the block, when the scene is gone: a sound still listed here was left behind.
    if (soundSystem.sounds != nullptr)
        std::abort();
    return 0;
}
