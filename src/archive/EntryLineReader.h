// Reads entries of one archive as sequences of zero-terminated strings (scene scripts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string_view>

#include "archive/ArchiveFormat.h"

namespace tolvi {

class Archive;

class EntryLineReader {
public:
    explicit EntryLineReader(Archive& source);
    // Releases every entry it loaded.
    ~EntryLineReader();
    EntryLineReader(const EntryLineReader&) = delete;
    EntryLineReader& operator=(const EntryLineReader&) = delete;

    // The next zero-terminated string of the entry (the first call loads it); an empty string
    // when there is no such entry; none at the end of the entry. The text stays valid while the
    // reader lives.
    std::optional<std::string_view> NextLine(std::string_view entryName);

private:
    struct Node {
        char name[EntryNameSize] = {};
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        std::size_t position = 0;
    };

    std::list<Node> nodes;
    Archive& archive;
};

}  // namespace tolvi
