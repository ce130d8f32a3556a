// The few fields of the metafile headers that size a rendering, read from raw bytes with bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tolvi {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t EnhancedHeaderRead = 100;  // bytes of an enhanced metafile's header read
constexpr std::size_t PlaceableHeaderSize = 22;
constexpr std::size_t WindowsHeaderSize = 18;

struct EnhancedHeader {
    std::int64_t width = 0;  // right - left of the bounding rectangle
    std::int64_t height = 0;  // bottom - top
    std::uint32_t totalSize = 0;  // the whole file's size in bytes, as it claims
};
// Reads the first EnhancedHeaderRead bytes; none when fewer are given.
std::optional<EnhancedHeader> ReadEnhancedHeader(const std::uint8_t* data, std::size_t size);

struct PlaceableHeader {
    std::int32_t width = 0;  // the box at 96 pixels per inch, rounded
    std::int32_t height = 0;
};
// Reads a placeable header from its 22 bytes; none when the key is not there.
std::optional<PlaceableHeader> ReadPlaceableHeader(const std::uint8_t* data, std::size_t size);

// The byte size a Windows metafile header (its 18 bytes) claims for the whole metafile; none when short.
std::optional<std::uint64_t> WindowsMetafileSize(const std::uint8_t* data, std::size_t size);

// How many leading bytes of a Windows metafile run through its end record, walking the records from
// the header on; none when the records leave the bytes before an end record is found.
std::optional<std::size_t> WindowsRecordsEnd(const std::uint8_t* data, std::size_t size);

}  // namespace tolvi
