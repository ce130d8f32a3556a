// Archive layout: the 40-byte header, the directory as one stored block right after it, then the
// entries' blocks in directory order.
#include "packing/ArchiveWriter.h"

#include <cctype>
#include <cstring>

#include "archive/ArchiveFormat.h"

namespace tolvi {

namespace {

// Checks the names, encodes the blocks while adding up their sizes, then joins header, directory
// and blocks. Block offsets count from the start of the data area, so they can be recorded before
// the directory's own stored size is known; the header's last field says where that area begins.
// PutLe32 overwrites four bytes in place, low byte first, so its buffer must already be long
// enough. Until all checks have passed `out` is untouched, and a failure just sets `error`.
void PutLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // The casts matter because tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

bool WriteArchive(const std::string& archiveName, const std::vector<PackEntry>& entries, std::vector<std::uint8_t>& out,
                  std::string& error) {
    // The name fills bytes 8 to 15 of the header; a ninth character would run into the field at
    // 16.
    if (archiveName.size() > 8) {
        error = "archive name \"" + archiveName + "\" is longer than 8 characters";
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        // A zero byte inside the name would end it early for a reader that stops at the first
        // zero.
        if (name.empty() || name.size() >= EntryNameSize || name.find('\0') != std::string::npos) {
            error = "entry name \"" + name + "\" must have 1 to 15 characters";
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (SameName(entries[j].name, name)) {
                error = "entry name \"" + name + "\" is used twice";
                return false;
            }
        }
    }

    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::uint8_t> directory(entries.size() * DirectoryEntrySize, 0);
    std::uint64_t dataSize = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PackEntry& entry = entries[i];
        // The records are patched into a copy, since the caller's entries are const.
        std::vector<std::uint8_t> data = entry.data;
        for (const AttachedBlock& attached : entry.attached) {
            // A record takes 12 bytes: in 32 bytes of data, recordAt 20 just fits and 21 does not.
            if (attached.recordAt + 12 > data.size() || attached.data.size() > MaxBlockSize) {
                error = "entry \"" + entry.name + "\" has a block record outside its data";
                return false;
            }
            blocks.push_back(EncodeBlock(attached.data, attached.method));
            // dataSize still excludes this block here, so it is the block's offset.
            PutLe32(data, attached.recordAt, static_cast<std::uint32_t>(dataSize));
            PutLe32(data, attached.recordAt + 4, static_cast<std::uint32_t>(attached.data.size()));
            PutLe32(data, attached.recordAt + 8, static_cast<std::uint32_t>(blocks.back().size()));
            dataSize += blocks.back().size();
        }
        // Encoding has to wait until every record is filled in, as the data may be compressed
        // here.
        blocks.push_back(EncodeBlock(data, entry.method));
        const std::size_t at = i * DirectoryEntrySize;
        std::memcpy(directory.data() + at, "0lgO", 4);
        PutLe32(directory, at + 4, 32);
        // If the first entry has an attached block stored in 100 bytes and its own takes 60, the
        // attached offset is 0, this one is 100, and the next entry starts at 160.
        PutLe32(directory, at + 8, static_cast<std::uint32_t>(dataSize));
        PutLe32(directory, at + 12, entry.type);
        PutLe32(directory, at + 16, static_cast<std::uint32_t>(entry.data.size()));
        std::memcpy(directory.data() + at + 20, entry.name.data(), entry.name.size());
        PutLe32(directory, at + 36, static_cast<std::uint32_t>(blocks.back().size()));
        dataSize += blocks.back().size();
        // The 64-bit total can pass the 32-bit limit without wrapping, so offsets cut short above
        // are caught here.
        if (entry.data.size() > MaxBlockSize || dataSize > 0xFFFFFFFFu) {
            error = "entry \"" + entry.name + "\" makes the archive too large";
            return false;
        }
    }
    // The directory is complete only now, with every offset and size known.
    const std::vector<std::uint8_t> directoryBlock = EncodeBlock(directory, PackMethod::Smallest);

    out.assign(ArchiveHeaderSize, 0);
    std::memcpy(out.data(), "0cra", 4);
    PutLe32(out, 4, 32);
    std::memcpy(out.data() + 8, archiveName.data(), archiveName.size());
    PutLe32(out, 16, 512);
    PutLe32(out, 20, 2048);
    PutLe32(out, 24, static_cast<std::uint32_t>(ArchiveHeaderSize));
    PutLe32(out, 28, static_cast<std::uint32_t>(entries.size()));
    PutLe32(out, 32, static_cast<std::uint32_t>(directoryBlock.size()));
    // With a directory stored in 200 bytes the data area starts at 240.
    PutLe32(out, 36, static_cast<std::uint32_t>(ArchiveHeaderSize + directoryBlock.size()));
    out.insert(out.end(), directoryBlock.begin(), directoryBlock.end());
    // The order must match the one in which dataSize was added up, or the recorded offsets would
    // be wrong.
    for (const auto& block : blocks)
        out.insert(out.end(), block.begin(), block.end());
    return true;
}

}  // namespace tolvi
