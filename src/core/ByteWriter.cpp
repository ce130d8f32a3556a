// Little-endian integer and float writing over a ByteWriter, and the writer into memory.
#include "core/ByteWriter.h"

#include <bit>

namespace tolvi {

// Numbers are reduced to four bytes, least significant first, and go out in one WriteBytes call
// whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
bool WriteU32(ByteWriter& writer, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return writer.WriteBytes(bytes, sizeof bytes);
}

bool WriteI32(ByteWriter& writer, std::int32_t value) { return WriteU32(writer, static_cast<std::uint32_t>(value)); }

// The bit pattern is kept, not the rounded value: 1.0f goes out as 00 00 80 3F.
bool WriteF32(ByteWriter& writer, float value) { return WriteU32(writer, std::bit_cast<std::uint32_t>(value)); }

bool MemoryWriter::WriteBytes(const void* data, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    content.insert(content.end(), bytes, bytes + n);
    return true;
}

}  // namespace tolvi
