// Opening an archive, directory lookups and the shared entry cache.
#include "archive/Archive.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace tolvi {

std::unique_ptr<Archive> Archive::OpenArchiveFile(const std::string& path, std::uint64_t offset) {
    return std::make_unique<Archive>(std::make_unique<ArchiveStream>(path), offset);
}

Archive::Archive(std::unique_ptr<ArchiveStream> source, std::uint64_t offset) : stream(std::move(source)) {
    std::uint8_t bytes[ArchiveHeaderSize];
    // A short read still copies what it found, so anything below the full header is refused before
    // a field is used.
    if (stream->ReadAt(offset, bytes, ArchiveHeaderSize) < ArchiveHeaderSize)
        return;
    header.magic = ReadLe32(bytes);
    std::memcpy(header.name, bytes + 8, sizeof header.name);
    // Stored offsets count from the archive's start. With the archive at 1000 in its file, a
    // stored 40 becomes 1040.
    header.directoryOffset = offset + ReadLe32(bytes + 24);
    header.entryCount = ReadLe32(bytes + 28);
    header.directoryStoredSize = ReadLe32(bytes + 32);
    header.dataOffset = offset + ReadLe32(bytes + 36);

    // Multiplied in 64 bits, since 107374183 entries would wrap to 24 bytes in 32 bits and pass
    // the limit.
    const std::uint64_t size = std::uint64_t{header.entryCount} * DirectoryEntrySize;
    if (size > MaxBlockSize)
        return;
    const auto unpacked = static_cast<std::uint32_t>(size);
    std::vector<std::uint8_t> raw(unpacked);
    // A failed block read returns 0, which is also the right size for a directory of no entries;
    // Failed() catches a read that ran past the end in that case.
    if (stream->ReadBlockAt(header.directoryOffset, raw.data(), unpacked, header.directoryStoredSize) != unpacked ||
        stream->Failed()) {
        return;
    }
    std::vector<DirectoryEntry> entries(header.entryCount);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint8_t* e = raw.data() + i * DirectoryEntrySize;
        entries[i].offset = ReadLe32(e + 8);
        entries[i].type = ReadLe32(e + 12);
        entries[i].unpackedSize = ReadLe32(e + 16);
        std::memcpy(entries[i].name, e + 20, EntryNameSize);
        entries[i].storedSize = ReadLe32(e + 36);
    }
    // Set last, so a directory that is present is complete.
    directory = std::move(entries);
}

void Archive::Watch(ArchiveWatcher* watcher) {
    if (std::find(watchers.begin(), watchers.end(), watcher) == watchers.end())
        watchers.push_back(watcher);
}

void Archive::StopWatching(ArchiveWatcher* watcher) { std::erase(watchers, watcher); }

Archive::~Archive() {
    // The list is emptied before the calls, so a watcher that calls StopWatching from ArchiveGoing
    // does not change the list being walked.
    for (ArchiveWatcher* watcher : std::exchange(watchers, {}))
        watcher->ArchiveGoing(this);
    stream.reset();
    directory.reset();
    entryCache.clear();
}

const DirectoryEntry* Archive::FindEntry(std::string_view name) const {
    if (!directory)
        return nullptr;
    // Scanned in stored order, so of two entries with the same name only the first can be reached
    // by name.
    for (const DirectoryEntry& entry : *directory) {
        if (EntryNameMatches(entry.name, name))
            return &entry;
    }
    return nullptr;
}

const DirectoryEntry* Archive::FindEntryByType(std::uint32_t type) const {
    if (!directory)
        return nullptr;
    for (const DirectoryEntry& entry : *directory) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

bool Archive::HasEntry(std::string_view name) const { return FindEntry(name) != nullptr; }

std::uint32_t Archive::EntryType(std::string_view name) const {
    const DirectoryEntry* entry = FindEntry(name);
    return entry != nullptr ? entry->type : 0;
}

std::uint32_t Archive::EntrySize(std::string_view name) const {
    const DirectoryEntry* entry = FindEntry(name);
    // An empty entry gives 0 as well; HasEntry tells the two apart.
    return entry != nullptr ? entry->unpackedSize : 0;
}

LoadedEntry Archive::LoadEntry(std::string_view name) {
    for (EntryNode& node : entryCache) {
        if (EntryNameMatches(node.name, name)) {
            ++node.referenceCount;
            return {node.data.get(), 0, node.unpackedSize};
        }
    }
    const DirectoryEntry* entry = FindEntry(name);
    // The stored range is checked before the buffer is made. A range outside the archive fails the
    // stream for good: later loads of uncached entries fail too, while cached ones are still
    // served.
    if (entry == nullptr || entry->unpackedSize > MaxBlockSize ||
        !stream->RequireBytes(header.dataOffset + entry->offset, entry->storedSize))
        return {};
    EntryNode node;
    std::memcpy(node.name, entry->name, EntryNameSize);
    node.type = entry->type;
    node.unpackedSize = entry->unpackedSize;
    node.referenceCount = 1;
    // An entry of 0 bytes still gets a non-null pointer here, which distinguishes it from a failed
    // load.
    node.data.reset(new (std::nothrow) std::uint8_t[entry->unpackedSize]());
    if (!node.data)
        return {};
    if (stream->ReadBlockAt(header.dataOffset + entry->offset, node.data.get(), entry->unpackedSize,
                            entry->storedSize) != entry->unpackedSize ||
        stream->Failed()) {
        return {};
    }
    // Cached only after a full read, so a failed load leaves no node and needs no release. Moving
    // the node keeps the data at the same address.
    entryCache.push_front(std::move(node));
    const EntryNode& added = entryCache.front();
    return {added.data.get(), added.type, added.unpackedSize};
}

bool Archive::ReleaseEntry(std::string_view name) {
    for (auto it = entryCache.begin(); it != entryCache.end(); ++it) {
        if (!EntryNameMatches(it->name, name))
            continue;
        // After two loads the first release returns false and the second frees the data. False
        // also comes back for a name that is not cached.
        if (--it->referenceCount > 0)
            return false;
        entryCache.erase(it);
        return true;
    }
    return false;
}

}  // namespace tolvi
