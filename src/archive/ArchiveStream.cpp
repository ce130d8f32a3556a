// File and resource reads with a sticky failure, and stored blocks read through them.
#include "archive/ArchiveStream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "archive/ArchiveFormat.h"
#include "archive/StoredBlock.h"
#include "platform/files/RegularFile.h"

namespace tolvi {

ArchiveStream::ArchiveStream(const std::string& path) : kind(Kind::File) {
    file = OpenRegularStream(path.c_str());
    if (file == nullptr)
        failed = true;
}

ArchiveStream::ArchiveStream(std::span<const std::uint8_t> resource) : kind(Kind::Resource), resourceBytes(resource) {
    if (resource.empty())
        failed = true;
}

ArchiveStream::~ArchiveStream() {
    // A failing read closes the file and sets the pointer to null, so it is not closed twice.
    if (file != nullptr)
        std::fclose(file);
}

std::size_t ArchiveStream::ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t n) {
    if (failed || n == 0)
        return 0;
    if (kind == Kind::Resource) {
        if (offset >= resourceBytes.size()) {
            failed = true;
            return 0;
        }
        // The offset is below the size here, so this cannot wrap. Of 20 bytes asked at 90 in a
        // 100-byte resource, 10 are copied and the stream then counts as failed.
        const std::size_t available = resourceBytes.size() - static_cast<std::size_t>(offset);
        const std::size_t copied = std::min(n, available);
        std::memcpy(destination, resourceBytes.data() + offset, copied);
        if (copied < n)
            failed = true;
        return copied;
    }
    // Offsets are signed for the seek, so a value above INT64_MAX is refused before the cast could
    // turn it negative.
    if (offset > static_cast<std::uint64_t>(INT64_MAX) || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        ftello(file) != static_cast<off_t>(offset)) {
        std::fclose(file);
        file = nullptr;
        failed = true;
        return 0;
    }
    const std::size_t got = std::fread(destination, 1, n, file);
    if (got < n) {
        std::fclose(file);
        file = nullptr;
        failed = true;
    }
    return got;
}

bool ArchiveStream::RequireBytes(std::uint64_t offset, std::uint64_t n) {
    if (n == 0)
        return true;
    if (failed)
        return false;
    std::uint64_t size = resourceBytes.size();
    struct stat status;
    // The file is open here because a failed stream has already returned. If its size cannot be
    // had it counts as 0, which refuses the request.
    if (kind == Kind::File)
        size = fstat(fileno(file), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    // Written without offset + n, which could overflow. With 100 bytes, 10 at offset 90 pass and
    // 11 do not.
    if (offset <= size && n <= size - offset)
        return true;
    if (file != nullptr)
        std::fclose(file);
    file = nullptr;
    failed = true;
    return false;
}

std::uint32_t ArchiveStream::ReadBlockAt(std::uint64_t offset, std::uint8_t* destination, std::uint32_t unpackedSize,
                                         std::uint32_t storedSize) {
    // Refused without failing the stream, so other blocks stay readable.
    if (unpackedSize > MaxBlockSize || storedSize > MaxBlockSize)
        return 0;
    // Equal sizes mark a block stored as it is, read straight into the destination with no method
    // byte in front.
    if (storedSize == unpackedSize) {
        return ReadAt(offset, destination, unpackedSize) == unpackedSize ? unpackedSize : 0;
    }
    if (!RequireBytes(offset, storedSize))
        return 0;
    const std::unique_ptr<std::uint8_t[]> stored(new (std::nothrow) std::uint8_t[storedSize]);
    if (!stored)
        return 0;
    if (ReadAt(offset, stored.get(), storedSize) != storedSize)
        return 0;
    // A block that does not unpack returns 0 but leaves Failed() false, unlike a read past the
    // end; callers must check the returned size too.
    if (!UnpackStoredBlock({stored.get(), storedSize}, {destination, unpackedSize}))
        return 0;
    return unpackedSize;
}

}  // namespace tolvi
