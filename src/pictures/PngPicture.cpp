// PNG decoding through libpng row by row into the kept size, with an error handler that returns, then
// the composition over white and the RGB565 packing.
#include "pictures/PngPicture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/FileBytes.h"
#include "core/PixelFormat.h"

namespace tolvi {

namespace {

// Over white: an opaque component stays, a clear one becomes 255.
std::uint8_t OverWhite(std::uint8_t component, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((component * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Whether every chunk before IEND lies inside the bytes. libpng allocates a chunk's buffer from its
// declared length before reading it, so a few bytes claiming a gigabyte would cost a gigabyte.
bool ChunksFit(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t SignatureBytes = 8;
    constexpr std::size_t ChunkFrameBytes = 12;  // length, type and CRC around the chunk's data
    std::size_t at = SignatureBytes;
    while (at < size) {
        if (size - at < ChunkFrameBytes)
            return false;
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
        if (length > size - at - ChunkFrameBytes)
            return false;
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D';
        at += ChunkFrameBytes + length;
        if (end)
            return true;
    }
    return false;
}

// One decode's state. A libpng error jumps back over the frames that use it, so it is plain data and
// its buffers are freed by the caller after the jump.
struct PngDecode {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    std::int64_t maxPixels;
    StillSize keep;
    bool tooLarge;
    std::uint8_t* rows;  // one row of 8-bit RGBA, or every row of an interlaced picture
    std::uint16_t* pixels;  // the kept picture, handed out at the end
    std::int32_t width;  // of the kept picture
    std::int32_t height;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    PngDecode& d = *static_cast<PngDecode*>(png_get_io_ptr(png));
    if (count > d.size - d.offset)
        png_error(png, "cut short");
    std::memcpy(out, d.data + d.offset, count);
    d.offset += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Quiet(png_structp, png_const_charp) {}

// Packs stored row y into every kept row that samples it: the kept picture takes, nearest first, the
// pixel at (x * width / keptWidth, y * height / keptHeight) of the stored one, as ScaleImage would.
void KeepRow(PngDecode& d, std::uint32_t y, std::uint32_t nativeWidth, std::uint32_t nativeHeight,
             const std::uint8_t* rgba) {
    const auto sourceRow = [&](std::int64_t row) { return row * nativeHeight / d.height; };
    std::int64_t row =
        (std::int64_t{y} * d.height + nativeHeight - 1) / nativeHeight;  // the first kept row at or after y
    for (; row < d.height && sourceRow(row) == y; ++row) {
        std::uint16_t* out = d.pixels + row * d.width;
        for (std::int32_t x = 0; x < d.width; ++x) {
            const std::uint8_t* p = rgba + std::int64_t{x} * nativeWidth / d.width * 4;
            out[x] = PackPixel(OverWhite(p[0], p[3]), OverWhite(p[1], p[3]), OverWhite(p[2], p[3]));
        }
    }
}

// The libpng steps of one decode; errors leave through Fail, a false return is a refusal of our own.
// No object with a destructor may live here.
bool DecodeSteps(png_structp png, png_infop info, PngDecode& d) {
    png_set_read_fn(png, &d, ReadFromMemory);
    png_read_info(png, info);
    const std::uint32_t width = png_get_image_width(png, info);
    const std::uint32_t height = png_get_image_height(png, info);
    if (width == 0 || height == 0)
        return false;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const std::int64_t rowBytes = std::int64_t{width} * 4;
    if (std::int64_t{width} * height > d.maxPixels || rowBytes * (interlaced ? height : 1) > MaxStillWorkBytes) {
        d.tooLarge = true;
        return false;
    }
    // 8-bit sRGB with a straight (not premultiplied) alpha, whatever the file holds. 16-bit samples
    // without gamma information are taken as sRGB like 8-bit ones (screenshots and drawings are), not
    // as linear light, so that a 16-bit file looks as its 8-bit twin does.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(rowBytes))
        return false;

    const StillSize kept = SizeToKeep(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), d.keep);
    d.width = kept.width;
    d.height = kept.height;
    d.pixels = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(std::int64_t{d.width} * d.height)];
    d.rows = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(rowBytes * (interlaced ? height : 1))];
    if (!d.pixels || !d.rows)
        return false;
    if (interlaced) {
        // Each pass adds to rows read before, so every row is held until the last pass.
        for (int pass = 0; pass < passes; ++pass)
            for (std::uint32_t y = 0; y < height; ++y)
                png_read_row(png, d.rows + y * rowBytes, nullptr);
        for (std::uint32_t y = 0; y < height; ++y)
            KeepRow(d, y, width, height, d.rows + y * rowBytes);
    } else {
        for (std::uint32_t y = 0; y < height; ++y) {
            png_read_row(png, d.rows, nullptr);
            KeepRow(d, y, width, height, d.rows);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// The one place a libpng error lands: it comes back here as false.
bool RunDecode(png_structp png, png_infop info, PngDecode& d) {
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    return DecodeSteps(png, info, d);
}

}  // namespace

std::unique_ptr<std::uint16_t[]> DecodePngMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                 std::int32_t& height, std::int64_t maxPixels, StillSize keep,
                                                 bool* tooLarge) {
    width = height = 0;
    if (tooLarge)
        *tooLarge = false;
    if (!data || size == 0 || !ChunksFit(data, size))
        return nullptr;
    PngDecode d{};
    d.data = data;
    d.size = size;
    d.maxPixels = maxPixels;
    d.keep = keep;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool decoded = info && RunDecode(png, info, d);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    delete[] d.rows;
    std::unique_ptr<std::uint16_t[]> pixels(d.pixels);
    if (tooLarge)
        *tooLarge = d.tooLarge;
    if (!decoded)
        return nullptr;
    width = d.width;
    height = d.height;
    return pixels;
}

std::unique_ptr<std::uint16_t[]> DecodePngFile(const char* path, std::int32_t& width, std::int32_t& height,
                                               StillSize keep, bool* tooLarge) {
    width = height = 0;
    if (tooLarge)
        *tooLarge = false;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, MaxPngFileBytes);
    if (!bytes)
        return nullptr;
    return DecodePngMemory(bytes->data(), bytes->size(), width, height, MaxPngPixels, keep, tooLarge);
}

bool PngPicture::Open(const char* path, StillSize keep) {
    pixels = DecodePngFile(path, width, height, keep, &tooLarge);
    return pixels != nullptr;
}

}  // namespace tolvi
