// Writing and reading the saved puzzle's block stream.
#include "puzzle/PuzzleStream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "core/Deflate.h"
#include "core/LittleEndian.h"
#include "core/ReplacingFile.h"
#include "platform/files/RegularFile.h"

namespace tolvi {

// Packs a byte stream into compressed 65536-byte blocks and unpacks it again, with one buffer
// between the callers and the file. WriteBytes fills the buffer and hands it to WriteBlock when
// full; ReadBytes drains it and refills it through ReadBlock. The direction is fixed here, and a
// call for the other direction returns false without changing anything. A failed block sets
// failed, which is never cleared. Written content reaches the target path only through Close,
// which the destructor also runs, but only a direct call to Close reports whether it worked.
PuzzleStream::PuzzleStream(const std::string& streamPath, bool forWriting)
    : path(streamPath), buffer(BlockSize, 0), writing(forWriting) {
    if (writing) {
        output = std::make_unique<ReplacingFile>(path);
        openFailed = !output->Opened();
    } else {
        input = OpenRegularStream(path.c_str());
        struct stat info {};
        // Without a file size ReadBlock could not bound a stored size, so a failed fstat counts as
        // a failed open.
        if (input && ::fstat(::fileno(input), &info) == 0)
            inputLeft = static_cast<std::uint64_t>(info.st_size);
        else if (input) {
            std::fclose(input);
            input = nullptr;
        }
        openFailed = input == nullptr;
    }
    failed = openFailed;
}

PuzzleStream::~PuzzleStream() { Close(); }

bool PuzzleStream::WriteBytes(const void* data, std::size_t n) {
    if (failed || !writing || closed)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        // A full buffer waits for further content: exactly 65536 bytes leave writePos at
        // BlockSize, and Close writes that single block with no empty one after it.
        if (writePos == BlockSize) {
            writePos = 0;
            if (!WriteBlock()) {
                failed = true;
                return false;
            }
        }
        const std::size_t part = std::min<std::size_t>(n, BlockSize - writePos);
        std::memcpy(buffer.data() + writePos, bytes, part);
        writePos += static_cast<std::uint32_t>(part);
        bytes += part;
        n -= part;
    }
    return true;
}

bool PuzzleStream::ReadBytes(void* destination, std::size_t n) {
    if (failed || writing || closed)
        return false;
    auto* bytes = static_cast<std::uint8_t*>(destination);
    while (n > 0) {
        // The next block loads only when another byte is wanted, so reading exactly to the end of
        // the content succeeds.
        if (readPos == BlockSize) {
            readPos = 0;
            if (!ReadBlock()) {
                failed = true;
                return false;
            }
        }
        const std::size_t part = std::min<std::size_t>(n, BlockSize - readPos);
        std::memcpy(bytes, buffer.data() + readPos, part);
        readPos += static_cast<std::uint32_t>(part);
        bytes += part;
        n -= part;
    }
    return true;
}

bool PuzzleStream::Close() {
    if (closed)
        return !failed;
    // Set before the work, so the destructor's call after an explicit Close neither commits nor
    // closes twice.
    closed = true;
    if (writing) {
        if (!openFailed && !failed && writePos > 0) {
            // Zeros after the content, rather than what the previous block left there.
            std::fill(buffer.begin() + writePos, buffer.end(), 0);
            // The block goes out at full size because ReadBlock refuses any other raw size: 10
            // bytes left over are followed by 65526 zeros.
            failed = !WriteBlock();
        }
        if (!failed)
            failed = !output->Commit();
        output.reset();  // removes the temporary file of a failed stream
    } else if (input) {
        std::fclose(input);
        input = nullptr;
    }
    return !failed;
}

bool PuzzleStream::WriteBlock() {
    const std::optional<std::vector<std::uint8_t>> stream = CompressBlock(buffer.data(), BlockSize);
    if (!stream)
        return false;
    rawSize = BlockSize;
    storedSize = static_cast<std::uint32_t>(stream->size());
    std::uint8_t header[BlockHeaderSize];
    WriteLe32(header, rawSize);
    WriteLe32(header + 4, storedSize);
    return output->Write(header, sizeof header) && output->Write(stream->data(), stream->size());
}

bool PuzzleStream::ReadBlock() {
    std::uint8_t header[BlockHeaderSize];
    if (inputLeft < sizeof header || std::fread(header, 1, sizeof header, input) != sizeof header)
        return false;
    inputLeft -= sizeof header;
    rawSize = ReadLe32(header);
    storedSize = ReadLe32(header + 4);
    // A stored size beyond the end of the file is refused before anything is allocated for it.
    if (rawSize != BlockSize || storedSize == 0 || storedSize > inputLeft)
        return false;
    std::vector<std::uint8_t> stored(storedSize);
    if (std::fread(stored.data(), 1, stored.size(), input) != stored.size())
        return false;
    inputLeft -= storedSize;
    const InflateResult result = DecompressBlock(stored.data(), stored.size(), buffer.data(), BlockSize);
    // A bad block may already have overwritten part of the buffer; ReadBytes then sets failed, so
    // those bytes are never handed out.
    return result.ok && result.produced == BlockSize;
}

}  // namespace tolvi
