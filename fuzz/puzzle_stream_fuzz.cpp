// Fuzz target: any file read through the saved-puzzle stream, in reads of varying sizes, must fail
// cleanly or give whole blocks; a failure must stick; the block codec must never overrun its output.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Deflate.h"
#include "puzzle/PuzzleStream.h"

using namespace tolvi;

namespace {

const std::string& FilePath() {
    static const std::string path = "/tmp/tolvi-stream-fuzz-" + std::to_string(::getpid()) + ".pzq";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The codec on its own: the bytes as one stream, into a buffer just large enough to notice overruns.
    std::vector<std::uint8_t> out(4096);
    const InflateResult direct = DecompressBlock(data, size, out.data(), out.size());
    if (direct.produced > out.size() || (size == 0 && direct.ok))
        std::abort();

    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    PuzzleStream stream(FilePath(), false);
    std::vector<std::uint8_t> destination(70000);
    std::size_t total = 0;
    for (std::size_t step = 1; total < (std::size_t{1} << 20); step = step * 3 + 1) {
        const std::size_t n = step % destination.size();
        if (!stream.ReadBytes(destination.data(), n))
            break;
        total += n;
    }
    std::uint8_t byte;
    if (!stream.failed || stream.ReadBytes(&byte, 1))
        std::abort();
    // Whole blocks of 65536 bytes, each with at least a header and one stored byte.
    if (total > size / 9 * 65536)
        std::abort();
    return 0;
}
