// JPEG decoding of a 1920 x 1080 photo into RGB565, against libjpeg-turbo's own decode into RGB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "pictures/JpegPicture.h"

using namespace tolvi;

namespace {

// Also the size a decode has to report to count as successful.
constexpr int photoWidth = 1920;
constexpr int photoHeight = 1080;

// A photo-like picture: smooth gradients, soft shapes and a little grain, encoded as a camera would
// (quality 90, 2 x 2 chroma sampling).
const std::vector<std::uint8_t>& Photo() {
    // Encoded on the first call and kept, so both decoders read the same file and the encoding is
    // never timed once the benchmarks have fetched it.
    static const std::vector<std::uint8_t> file = [] {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(photoWidth) * photoHeight * 3);
        std::uint32_t grain = 12345;
        for (int y = 0; y < photoHeight; ++y)
            for (int x = 0; x < photoWidth; ++x) {
                grain = grain * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so the grain runs from -8 to 7.
                const int noise = static_cast<int>(grain >> 28) - 8;
                // The result lies between -2 and 2, so red can reach about -60 or 300 before grain
                // and gradient are added, which is why the channels are clamped.
                const double shape = std::sin(x * 0.011) * std::cos(y * 0.017) + std::sin((x + y) * 0.003);
                // The limits are applied while the value is still a double, since converting one
                // out of range to a byte is undefined. Fractions are cut off: 254.9 becomes 254.
                const auto clamp = [](double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * photoWidth + x) * 3];
                p[0] = clamp(120 + 90 * shape + noise + x * 0.03);
                p[1] = clamp(100 + 70 * std::sin(y * 0.009 + shape) + noise);
                p[2] = clamp(160 - 60 * shape + noise - y * 0.04);
            }
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr errors{};
        // Set before jpeg_create_compress, which may already report errors through it. The
        // standard handler ends the program on a fatal error, so the calls below have no failure
        // path.
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        // With a null buffer the library allocates the memory itself. buffer and size are final
        // only after jpeg_finish_compress, and the memory stays the caller's to free.
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = photoWidth;
        cinfo.image_height = photoHeight;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so that is set first. They also choose the 2 x 2
        // chroma sampling and a quality of their own, so the quality is set afterwards.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.next_scanline) * photoWidth * 3];
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        // Copied out before the library's buffer is freed; destroying the compressor does not
        // release it.
        std::vector<std::uint8_t> bytes(buffer, buffer + size);
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return bytes;
    }();
    return file;
}

// The library's floor: its own memory source, decoding straight into an RGB buffer.
void LibjpegDecodeRgb(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& rgb) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header picks a default output colour space and jpeg_start_decompress puts the
    // choice into effect, so the override belongs between the two.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is known only once decompression has started. On later calls the vector
    // already has this size and is not allocated again.
    rgb.resize(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height * 3);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the row to
    // write.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void BM_LibjpegDecodeRgb(benchmark::State& state) {
    const std::vector<std::uint8_t>& file = Photo();
    std::vector<std::uint8_t> rgb;
    for (auto _ : state) {
        LibjpegDecodeRgb(file, rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
    // Counted in decoded RGB bytes, 1920 * 1080 * 3 = 6220800 an iteration, not in bytes of the
    // file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * photoWidth * photoHeight * 3);
}
BENCHMARK(BM_LibjpegDecodeRgb)->Unit(benchmark::kMillisecond);

// Our decode, timed alternately with the floor so both see the same machine state; "ratio" is our
// time over the floor's.
void BM_DecodeJpegMemory(benchmark::State& state) {
    const std::vector<std::uint8_t>& file = Photo();
    std::vector<std::uint8_t> rgb;
    double ours = 0, floor = 0;
    for (auto _ : state) {
        // t0 to t1 is the floor's decode and t1 to t2 is ours.
        const auto t0 = std::chrono::steady_clock::now();
        LibjpegDecodeRgb(file, rgb);
        const auto t1 = std::chrono::steady_clock::now();
        std::int32_t width = 0, height = 0;
        auto pixels = DecodeJpegMemory(file.data(), file.size(), width, height);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(pixels.get());
        if (!pixels || width != photoWidth || height != photoHeight) {
            state.SkipWithError("the photo did not decode");
            // Leaves before the failed decode's time is added to either sum.
            break;
        }
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        // Only our span is reported as the iteration's time, though the floor's decode runs in the
        // same loop.
        state.SetIterationTime(seconds);
        ours += seconds;
        floor += std::chrono::duration<double>(t1 - t0).count();
    }
    // floor is still 0 if the first decode failed; the test then gives 0 instead of dividing by
    // zero.
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.counters["file_kB"] = static_cast<double>(file.size()) / 1000;
}
// UseManualTime makes the library go by SetIterationTime; its own clock would cover both decodes.
BENCHMARK(BM_DecodeJpegMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
