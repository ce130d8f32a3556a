// Fuzz target: an archive's bytes with every entry made into a scene element by the factory, then
// loaded, drawn, hit and steered (pictures, animations and their frames, sound animations, cut-outs).
// Build: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "core/Image.h"
#include "pictures/SceneElements.h"
#include "scene_fuzz_support.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scene_fuzz::StartedSounds started;
    SoundSystem& soundSystem = started.sounds;
    Image canvas;
    AllocateImage(canvas, 23, 17, PlainPitch16(23), 16);
    {
        Archive archive(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(data, size)), 0);
        if (!archive.directory)
            return 0;
        SceneElements elements(archive, soundSystem);
        std::vector<std::string> names;
        for (const DirectoryEntry& entry : *archive.directory)
            names.emplace_back(entry.name, strnlen(entry.name, sizeof entry.name));
        for (std::size_t i = 0; i < names.size() && i < 32; ++i) {
            SceneElement* element = elements.Get(names[i]);
            if (element == nullptr)
                continue;
            scene_fuzz::Exercise(*element, canvas);
            element->Load();  // left loaded: the registry's end must free it
            elements.Release(elements.Get(names[i]));
        }
        elements.GetByType(EntryTag("fons"));
    }
    // The elements' and the archive's end take the cue sounds they played along.
    if (soundSystem.sounds != nullptr)
        std::abort();
    return 0;
}
