// Fuzz target: any bytes opened as an archive whose every entry is loaded and played as a sound, through
// the real sound system on the fake host's mixer; then the archive goes and must take its sounds along.
// Build: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "platform/fake/FakeHost.h"
#include "sound/SoundSystem.h"
#include "sound/WaveReader.h"

using namespace tolvi;

namespace {

// A few bytes can describe entries and samples of many megabytes (a block of an unknown method is
// filled up with zeros); those up to 1 MiB reach every path without spending seconds on one input.
bool SmallEnough(Archive& archive, const std::string& name) {
    constexpr std::uint32_t limit = 1u << 20;
    if (archive.EntrySize(name) > limit)
        return false;
    const LoadedEntry entry = archive.LoadEntry(name);
    if (!entry.data)
        return true;
    const std::optional<ArchiveSoundEntry> head = ReadArchiveSoundEntry({entry.data, entry.size});
    archive.ReleaseEntry(name);
    return !head || head->unpackedSize <= limit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakeHost host;
    {
        SoundSystem sounds;
        sounds.StartSound(host, WindowId::PlayField);
        auto archive = std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span(data, size)), 0);
        std::vector<std::string> names;
        if (archive->directory)
            for (const DirectoryEntry& entry : *archive->directory) {
                std::size_t length = 0;
                while (length < sizeof entry.name && entry.name[length] != '\0')
                    ++length;
                names.emplace_back(entry.name, length);
            }
        for (std::size_t i = 0; i < names.size() && i < 64; ++i) {
            if (!SmallEnough(*archive, names[i]))
                continue;
            if (ArchiveSound* sound = i % 2 ? sounds.PlayLooping(names[i], archive.get(), 100)
                                            : sounds.PlayOnce(names[i], archive.get(), 100))
                if (sound->archive != archive.get())
                    std::abort();
        }
        std::int16_t out[2 * 512];
        host.audio.Mix(out, 512);
        if (!names.empty())
            sounds.RemoveSound(names.front(), archive.get());
        archive.reset();
        if (sounds.sounds != nullptr)
            std::abort();
    }
    return 0;
}
