// Line-by-line reading of archive entries, each loaded once and released at the end.
#include "archive/EntryLineReader.h"

#include <cstring>

#include "archive/Archive.h"

namespace tolvi {

// Only a reference is kept, and the destructor uses it, so the archive must outlive the reader.
EntryLineReader::EntryLineReader(Archive& source) : archive(source) {}

EntryLineReader::~EntryLineReader() {
    for (const Node& node : nodes)
        archive.ReleaseEntry(node.name);
}

std::optional<std::string_view> EntryLineReader::NextLine(std::string_view entryName) {
    Node* node = nullptr;
    for (Node& candidate : nodes) {
        // Names match regardless of case, so "S.SCN" and "s.scn" share one reading position.
        if (EntryNameMatches(candidate.name, entryName)) {
            node = &candidate;
            break;
        }
    }
    if (node == nullptr) {
        const LoadedEntry entry = archive.LoadEntry(entryName);
        // Nothing is remembered, so each call tries the load again and gives an empty string, not
        // the end mark.
        if (entry.data == nullptr)
            return std::string_view();
        Node added;
        // The load succeeded, so the name is shorter than the field.
        const std::string_view name = entryName.substr(0, entryName.find('\0'));
        std::memcpy(added.name, name.data(), name.size());
        added.data = entry.data;
        added.size = entry.size;
        nodes.push_front(added);
        node = &nodes.front();
    }
    if (node->position >= node->size)
        return std::nullopt;
    const char* start = reinterpret_cast<const char*>(node->data) + node->position;
    const void* zero = std::memchr(start, 0, node->size - node->position);
    if (zero == nullptr) {
        // Text without a terminator is dropped, and later calls also report the end.
        node->position = node->size;
        return std::nullopt;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(zero) - start);
    // In the five bytes "ab", 0, "c", 0 the position goes from 0 to 3 to 5, then the entry ends.
    node->position += length + 1;
    return std::string_view(start, length);
}

}  // namespace tolvi
