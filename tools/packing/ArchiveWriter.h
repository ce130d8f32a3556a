// Writes a "0cra" archive: header, directory block and the entries' stored blocks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "packing/BlockEncoder.h"

namespace tolvi {

// A block of the data area that belongs to no directory entry (an animation frame, a sound's
// samples): the entry that refers to it gets its offset, unpacked size and stored size written
// as three little-endian 32-bit values at `recordAt` of its data.
struct AttachedBlock {
    std::vector<std::uint8_t> data;
    PackMethod method = PackMethod::Smallest;
    std::size_t recordAt = 0;  // the caller leaves 12 bytes there
};

struct PackEntry {
    PackEntry() = default;
    PackEntry(std::string entryName, std::uint32_t entryType, std::vector<std::uint8_t> bytes,
              PackMethod packMethod = PackMethod::Smallest, std::vector<AttachedBlock> blocks = {})
        : name(std::move(entryName)),
          type(entryType),
          data(std::move(bytes)),
          method(packMethod),
          attached(std::move(blocks)) {}

    std::string name;  // at most 15 characters, unique ignoring case
    std::uint32_t type = 0;  // tag, see EntryTag
    std::vector<std::uint8_t> data;
    PackMethod method = PackMethod::Smallest;
    std::vector<AttachedBlock> attached;  // written in front of the entry's own block
};

// The archive's bytes; false with a reason in `error` when a name is too long or repeated, or the
// archive would not fit the format's 32-bit offsets.
bool WriteArchive(const std::string& archiveName, const std::vector<PackEntry>& entries, std::vector<std::uint8_t>& out,
                  std::string& error);

}  // namespace tolvi
