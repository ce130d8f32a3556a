// Metafile header fields, little-endian, each read only inside the bytes given.
#include "pictures/MetafileHeaders.h"

namespace tolvi {

namespace {

// Two bytes are read with no bounds check, so callers have to test the size first; the low byte
// comes first, so 0x34 0x12 gives 0x1234.
std::uint32_t U16At(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
// The narrowing to 16 bits brings the sign back: 0xFFFF becomes -1.
std::int32_t S16At(const std::uint8_t* p) { return static_cast<std::int16_t>(U16At(p)); }
std::uint32_t U32At(const std::uint8_t* p) { return U16At(p) | (U16At(p + 2) << 16); }
std::int32_t S32At(const std::uint8_t* p) { return static_cast<std::int32_t>(U32At(p)); }

}  // namespace

std::optional<EnhancedHeader> ReadEnhancedHeader(const std::uint8_t* data, std::size_t size) {
    if (!data || size < EnhancedHeaderRead)
        return std::nullopt;
    EnhancedHeader header;
    // Widened before subtracting: a right edge of 2147483647 with a left edge of -1 gives
    // 2147483648, which 32 bits signed cannot hold.
    header.width = static_cast<std::int64_t>(S32At(data + 16)) - S32At(data + 8);
    header.height = static_cast<std::int64_t>(S32At(data + 20)) - S32At(data + 12);
    header.totalSize = U32At(data + 48);
    return header;
}

std::optional<PlaceableHeader> ReadPlaceableHeader(const std::uint8_t* data, std::size_t size) {
    // The size test has to stand before the key test, which already reads four bytes.
    if (!data || size < PlaceableHeaderSize || U32At(data) != PlaceableKey)
        return std::nullopt;
    const std::uint32_t stated = U16At(data + 14);
    // Zero units per inch would divide by zero below, so it counts as 96, one unit per pixel. At
    // 1000 units per inch a box 2000 units wide becomes 192 pixels.
    const double unitsPerInch = stated == 0 ? 96.0 : stated;
    PlaceableHeader header;
    // At 96 pixels per inch, rounded; the cast cuts toward zero as the rounding expects.
    header.width = static_cast<std::int32_t>((S16At(data + 10) - S16At(data + 6)) * 96.0 / unitsPerInch + 0.5);
    header.height = static_cast<std::int32_t>((S16At(data + 12) - S16At(data + 8)) * 96.0 / unitsPerInch + 0.5);
    return header;
}

std::optional<std::uint64_t> WindowsMetafileSize(const std::uint8_t* data, std::size_t size) {
    if (!data || size < WindowsHeaderSize)
        return std::nullopt;
    // The field counts 16-bit words. It is widened before doubling, since 0x80000000 words would
    // wrap to 0 in 32 bits.
    return static_cast<std::uint64_t>(U32At(data + 6)) * 2;
}

std::optional<std::size_t> WindowsRecordsEnd(const std::uint8_t* data, std::size_t size) {
    if (!data || size < WindowsHeaderSize)
        return std::nullopt;
    // Each record: its size in 16-bit words (32 bits, itself included), then its function; function 0
    // ends the metafile.
    std::size_t at = WindowsHeaderSize;
    // The subtraction cannot wrap: at starts within size and advances by no more than size - at.
    // Six bytes are the least a record takes, four for its size and two for its function.
    while (size - at >= 6) {
        const std::uint64_t bytes = static_cast<std::uint64_t>(U32At(data + at)) * 2;
        // A size below 6 bytes would not cover the record's own head, and a size of 0 would keep
        // the walk on the same record forever.
        if (bytes < 6 || bytes > size - at)
            return std::nullopt;
        const std::size_t next = at + static_cast<std::size_t>(bytes);
        // The end record is counted in: a three-word one right after the header gives 18 + 6 = 24.
        if (U16At(data + at + 4) == 0)
            return next;
        at = next;
    }
    return std::nullopt;
}

}  // namespace tolvi
