// Fuzz target: an archive's bytes through opening, every lookup, loading, line reading and release.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "pictures/Archive.h"
#include "pictures/EntryLineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Archive archive(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(data, size)), 0);
    if (!archive.directory) return 0;
    EntryLineReader lines(archive);
    for (const DirectoryEntry& entry : *archive.directory) {
        const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
        archive.HasEntry(name);
        archive.EntryType(name);
        // Large entries only slow the search down; their blocks are read like small ones.
        if (archive.EntrySize(name) > (1u << 20)) continue;
        const LoadedEntry loaded = archive.LoadEntry(name);
        if (loaded.data == nullptr) continue;
        // Every byte of the delivered size must be there to read.
        std::uint8_t sum = 0;
        for (std::uint32_t i = 0; i < loaded.size; ++i) sum = static_cast<std::uint8_t>(sum + loaded.data[i]);
        static volatile std::uint8_t sink;
        sink = sum;
        for (int i = 0; i < 4 && lines.NextLine(name); ++i) {
        }
        archive.ReleaseEntry(name);
    }
    archive.FindEntryByType(0x30616C67u);
    return 0;
}
