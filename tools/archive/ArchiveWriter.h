// Writes a "0cra" archive: header, directory block and the entries' stored blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/BlockEncoder.h"

struct PackEntry {
    std::string name;  // at most 15 characters, unique ignoring case
    std::uint32_t type = 0;  // tag, see EntryTag
    std::vector<std::uint8_t> data;
    PackMethod method = PackMethod::Smallest;
};

// The archive's bytes; false with a reason in `error` when a name is too long or repeated, or the
// archive would not fit the format's 32-bit offsets.
bool WriteArchive(const std::string& archiveName, const std::vector<PackEntry>& entries,
                  std::vector<std::uint8_t>& out, std::string& error);
