// Fuzz target: an archive's bytes through opening, every lookup, loading, line reading and release.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "archive/Archive.h"
#include "archive/EntryLineReader.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Archive archive(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(data, size)), 0);
    if (!archive.directory)
        return 0;
    EntryLineReader lines(archive);
    // A few bytes can describe many thousands of large entries, and every lookup walks the directory;
    // the first 64, loaded when up to 1 MiB, reach every kind of block without spending seconds on one input.
    const std::size_t looked = std::min<std::size_t>(archive.directory->size(), 64);
    for (const DirectoryEntry& entry : std::span(archive.directory->data(), looked)) {
        const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
        // A name filling its field matches nothing, so each of its lookups would walk the whole directory.
        if (name.size() == sizeof entry.name)
            continue;
        archive.HasEntry(name);
        archive.EntryType(name);
        if (archive.EntrySize(name) > (1u << 20))
            continue;
        const LoadedEntry loaded = archive.LoadEntry(name);
        if (loaded.data == nullptr)
            continue;
        // Every byte of the delivered size must be there to read.
        std::uint8_t sum = 0;
        for (std::uint32_t i = 0; i < loaded.size; ++i)
            sum = static_cast<std::uint8_t>(sum + loaded.data[i]);
        volatile std::uint8_t sink = sum;
        (void)sink;
        for (int i = 0; i < 4 && lines.NextLine(name); ++i) {}
        archive.ReleaseEntry(name);
    }
    archive.FindEntryByType(0x30616C67u);
    return 0;
}
