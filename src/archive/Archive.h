// An open "0cra" archive: its directory and its entry data shared by name with reference counts.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/ArchiveFormat.h"
#include "archive/ArchiveStream.h"

namespace tolvi {

// The fields of the 40-byte header the reader uses; both offsets are absolute in the stream.
struct ArchiveHeader {
    std::uint32_t magic = 0;  // "0cra", not checked
    char name[8] = {};  // the archive's own name, zero-padded
    std::uint64_t directoryOffset = 0;
    std::uint32_t entryCount = 0;
    std::uint32_t directoryStoredSize = 0;
    std::uint64_t dataOffset = 0;  // the base of every entry's data offset
};

struct DirectoryEntry {
    std::uint32_t offset = 0;  // from the data area
    std::uint32_t type = 0;  // tag, see EntryTag
    std::uint32_t unpackedSize = 0;
    char name[EntryNameSize] = {};  // zero-terminated unless corrupt
    std::uint32_t storedSize = 0;
};

// Shared entry data: `data` is null when the entry could not be loaded; `type` is the entry's tag
// only for the call that read it (0 when the data came from the cache).
struct LoadedEntry {
    const std::uint8_t* data = nullptr;
    std::uint32_t type = 0;
    std::uint32_t size = 0;
};

class Archive;

// Told of an archive that is being destroyed.
class ArchiveWatcher {
public:
    virtual void ArchiveGoing(Archive* archive) = 0;

protected:
    ~ArchiveWatcher() = default;
};

class Archive {
public:
    // The archive at `offset` of a file (0: the whole file).
    static std::unique_ptr<Archive> OpenArchiveFile(const std::string& path, std::uint64_t offset);
    // The archive held in a program resource.
    static std::unique_ptr<Archive> OpenArchiveResource(std::string_view type, int id);
    // Always an object: when the header or the directory cannot be read, `directory` is empty and
    // every lookup fails.
    Archive(std::unique_ptr<ArchiveStream> source, std::uint64_t offset);
    ~Archive();
    // Watchers are told first in the archive's destruction, while its entries are still there: a sound
    // system watches the archives it holds sounds of, to forget them (the archive knows nothing of
    // sound). Watching twice is watching once; a watcher that goes first stops watching.
    void Watch(ArchiveWatcher* watcher);
    void StopWatching(ArchiveWatcher* watcher);
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool HasEntry(std::string_view name) const;
    // The entry's tag, 0 when there is no such entry.
    std::uint32_t EntryType(std::string_view name) const;
    // The entry's unpacked size, 0 when there is no such entry.
    std::uint32_t EntrySize(std::string_view name) const;
    // The first directory entry of that name (ignoring case) or of that tag; null when none.
    const DirectoryEntry* FindEntry(std::string_view name) const;
    const DirectoryEntry* FindEntryByType(std::uint32_t type) const;

    // One copy per name: the first call reads and unpacks, later ones count a reference. The data
    // stays valid until the matching ReleaseEntry calls or the archive's end.
    LoadedEntry LoadEntry(std::string_view name);
    // Counts one reference off; true when that freed the data.
    bool ReleaseEntry(std::string_view name);

    ArchiveHeader header;
    // Empty when the archive could not be read.
    std::optional<std::vector<DirectoryEntry>> directory;
    std::unique_ptr<ArchiveStream> stream;

private:
    struct EntryNode {
        char name[EntryNameSize] = {};
        std::uint32_t type = 0;
        std::uint32_t unpackedSize = 0;
        std::unique_ptr<std::uint8_t[]> data;
        std::uint32_t referenceCount = 0;
    };
    std::list<EntryNode> entryCache;  // newest first
    std::vector<ArchiveWatcher*> watchers;
};

}  // namespace tolvi
