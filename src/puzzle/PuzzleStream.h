// The block-compressed byte stream of a saved puzzle: 65536-byte blocks, each stored as an 8-byte
// header (raw size, stored size) and one complete raw DEFLATE stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteWriter.h"

namespace tolvi {

class ReplacingFile;

class PuzzleStream : public ByteWriter {
public:
    static constexpr std::uint32_t BlockSize = 65536;
    static constexpr std::size_t BlockHeaderSize = 8;

    // Opens path for writing (the file is replaced only when the whole stream was written, see Close)
    // or for reading. When it cannot be opened, openFailed and failed are set.
    PuzzleStream(const std::string& path, bool writing);
    // Closes the stream as Close does.
    ~PuzzleStream() override;
    PuzzleStream(const PuzzleStream&) = delete;
    PuzzleStream& operator=(const PuzzleStream&) = delete;

    // Appends n bytes of content; a block is written once it is full and more content arrives. False
    // once anything failed.
    bool WriteBytes(const void* data, std::size_t n) override;
    // Fills destination with the next n bytes of content; false once anything failed (a short file,
    // a bad block), and every later read fails too.
    bool ReadBytes(void* destination, std::size_t n);
    // A writing stream writes its last block whole and then replaces the file at path, unless anything
    // failed: the file at path is then left as it was. A reading stream just closes its file, never
    // removing it. True when the stream ended without failure.
    bool Close();

    std::string path;
    std::vector<std::uint8_t> buffer;  // one uncompressed block
    std::uint32_t writePos = 0;  // bytes of the current block filled
    std::uint32_t readPos = BlockSize;  // bytes of the current block consumed: the first read loads one
    bool openFailed = false;
    std::uint32_t rawSize = 0;  // header of the block last written or read
    std::uint32_t storedSize = 0;
    bool writing = false;
    bool failed = false;

private:
    bool WriteBlock();
    bool ReadBlock();

    std::unique_ptr<ReplacingFile> output;
    std::FILE* input = nullptr;
    std::uint64_t inputLeft = 0;  // bytes of the file not yet read
    bool closed = false;
};

}  // namespace tolvi
