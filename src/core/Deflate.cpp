// Raw DEFLATE over zlib: level-9 compression with an 8192-byte window, and decoding through an
// 8192-byte window so that a stream reaching farther back is refused.
#include "core/Deflate.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace tolvi {

namespace {

constexpr int WindowBits = 13;  // 8192 bytes
constexpr std::size_t WindowSize = std::size_t{1} << WindowBits;
constexpr int MemoryLevel = 8;

// Deflates the whole input in one call into out; the stream's length, or nothing when it does not fit.
std::optional<std::size_t> DeflateInto(const std::uint8_t* input, std::size_t n, int level, std::uint8_t* out,
                                       std::size_t room) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -WindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(n);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(room);
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t length = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return length;
}

struct OutputSink {
    std::uint8_t* output;
    std::size_t capacity;
    std::size_t produced;
};

unsigned NoMoreInput(void*, z_const unsigned char**) { return 0; }

int TakeOutput(void* descriptor, unsigned char* data, unsigned length) {
    auto& sink = *static_cast<OutputSink*>(descriptor);
    if (length > sink.capacity - sink.produced)
        return 1;
    std::memcpy(sink.output + sink.produced, data, length);
    sink.produced += length;
    return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CompressBlock(const std::uint8_t* input, std::size_t n) {
    if (CompressWorkSpace(n) > std::numeric_limits<uInt>::max())
        return std::nullopt;
    std::vector<std::uint8_t> work(CompressWorkSpace(n));
    std::optional<std::size_t> length = DeflateInto(input, n, 9, work.data(), work.size());
    // With an 8192-byte window zlib can flush incompressible data as Huffman blocks a little longer than
    // the work space; stored blocks of up to 65535 bytes always fit it, so such input is stored instead.
    if (!length)
        length = DeflateInto(input, n, 0, work.data(), work.size());
    if (!length)
        return std::nullopt;
    work.resize(*length);
    work.shrink_to_fit();
    return work;
}

InflateResult DecompressBlock(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                              std::size_t capacity) {
    InflateResult result;
    if (inputLength == 0 || inputLength > std::numeric_limits<uInt>::max())
        return result;
    // inflateBack decodes straight into this window, so no reference can reach behind its 8192 bytes.
    std::vector<unsigned char> window(WindowSize);
    z_stream stream{};
    if (inflateBackInit(&stream, WindowBits, window.data()) != Z_OK)
        return result;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(inputLength);
    OutputSink sink{output, capacity, 0};
    const int status = inflateBack(&stream, &NoMoreInput, nullptr, &TakeOutput, &sink);
    const bool consumedAll = stream.avail_in == 0;
    inflateBackEnd(&stream);
    result.produced = sink.produced;
    result.ok = status == Z_STREAM_END && consumedAll;
    return result;
}

}  // namespace tolvi
