// Raw DEFLATE of one block in memory: the codec of the saved-puzzle stream (no header, no checksum).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvi {

// The output room CompressBlock works in for n input bytes.
constexpr std::size_t CompressWorkSpace(std::size_t n) { return n + n / 1024 + 12; }

// Compresses n bytes into one complete raw DEFLATE stream (level 9, 8192-byte window). The stream is
// never longer than CompressWorkSpace(n); nothing is returned when zlib fails.
std::optional<std::vector<std::uint8_t>> CompressBlock(const std::uint8_t* input, std::size_t n);

struct InflateResult {
    bool ok = false;  // the stream decoded to its final block, used all its bytes and fitted the output
    std::size_t produced = 0;  // bytes written to the output
};

// Decodes one raw DEFLATE stream of exactly inputLength bytes into output, writing at most capacity
// bytes. Fails on empty or truncated input, malformed blocks, references farther back than 8192 bytes,
// more output than capacity, bytes after the final block, or lack of memory.
InflateResult DecompressBlock(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                              std::size_t capacity);

}  // namespace tolvi
