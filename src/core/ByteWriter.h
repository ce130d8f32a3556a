// Where a saved puzzle's bytes go: the saved-puzzle stream implements it, tests collect the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvi {

class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    // Appends n bytes; false once anything failed (the failure is sticky).
    virtual bool WriteBytes(const void* data, std::size_t n) = 0;
};

// Collects what is written in memory: the content of a saved puzzle before it goes to a file.
class MemoryWriter : public ByteWriter {
public:
    bool WriteBytes(const void* data, std::size_t n) override;
    std::vector<std::uint8_t> content;
};

// Little-endian helpers over WriteBytes; each returns what the writer returned.
bool WriteU32(ByteWriter& writer, std::uint32_t value);
bool WriteI32(ByteWriter& writer, std::int32_t value);
bool WriteF32(ByteWriter& writer, float value);

}  // namespace tolvi
