// Reads an archive's bytes at absolute offsets from a file or from bytes embedded in the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace tolvi {

class ArchiveStream {
public:
    // Opens the file read-only; a file that cannot be opened leaves the stream failed.
    explicit ArchiveStream(const std::string& path);
    // Reads from bytes that outlive the stream (a program resource); an empty span is a resource
    // that was not found, and the stream starts failed.
    explicit ArchiveStream(std::span<const std::uint8_t> resource);
    ~ArchiveStream();
    ArchiveStream(const ArchiveStream&) = delete;
    ArchiveStream& operator=(const ArchiveStream&) = delete;

    // Copies up to n bytes at `offset` into `destination`; returns how many were copied. A read
    // that cannot be completed sets the failed flag, and once it is set every read returns 0.
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t n);
    // Reads a stored block of `storedSize` bytes at `offset` and unpacks it into `destination`
    // (`unpackedSize` bytes). Returns the unpacked size on success, 0 on failure.
    std::uint32_t ReadBlockAt(std::uint64_t offset, std::uint8_t* destination, std::uint32_t unpackedSize,
                              std::uint32_t storedSize);

    // True when n bytes at `offset` lie inside the resource or the file (n = 0 always does); otherwise
    // the stream fails as a read past its end would. Lets a damaged size be refused before a buffer
    // of that size is made.
    bool RequireBytes(std::uint64_t offset, std::uint64_t n);

    bool Failed() const { return failed; }

private:
    enum class Kind { File, Resource };

    std::FILE* file = nullptr;
    bool failed = false;
    Kind kind;
    std::span<const std::uint8_t> resourceBytes;
};

}  // namespace tolvi
