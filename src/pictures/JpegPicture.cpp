// JPEG decoding through libjpeg from a memory buffer into RGB565, with an error manager that returns.
#include "pictures/JpegPicture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
// After jpeglib.h, which it builds on.
#include <jerror.h>

#include "core/FileBytes.h"
#include "core/PixelFormat.h"

namespace tolvi {

namespace {

constexpr std::size_t TransferSize = 4096;

// Everything one decode needs besides the decompressor itself. It is plain data: a libjpeg error
// jumps back over the frames that use it, so nothing here may need a destructor.
struct DecodeContext {
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    std::jmp_buf jump;
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    bool suppliedAny;
    JOCTET transfer[TransferSize];
    std::int64_t maxPixels;
    StillSize keep;
    bool tooLarge;
    std::uint16_t* pixels;  // owned by DecodeJpegMemory until it hands them out
    std::int32_t width;
    std::int32_t height;
};

DecodeContext& ContextOf(j_common_ptr cinfo) { return *static_cast<DecodeContext*>(cinfo->client_data); }
DecodeContext& ContextOf(j_decompress_ptr cinfo) { return *static_cast<DecodeContext*>(cinfo->client_data); }

[[noreturn]] void ErrorExit(j_common_ptr cinfo) { std::longjmp(ContextOf(cinfo).jump, 1); }

// Warnings and traces are not shown: a damaged picture is the caller's business, not the user's.
void OutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Supplies the next at most 4096 bytes. Past the end it supplies an end-of-image marker, so a cut-off
// file ends as if complete; an input that never had a byte is an error.
boolean FillInput(j_decompress_ptr cinfo) {
    DecodeContext& c = ContextOf(cinfo);
    std::size_t count = c.size - c.offset;
    if (count == 0) {
        if (!c.suppliedAny)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        c.transfer[0] = 0xFF;
        c.transfer[1] = JPEG_EOI;
        count = 2;
    } else {
        if (count > TransferSize)
            count = TransferSize;
        std::memcpy(c.transfer, c.data + c.offset, count);
        c.offset += count;
        c.suppliedAny = true;
    }
    c.source.next_input_byte = c.transfer;
    c.source.bytes_in_buffer = count;
    return TRUE;
}

// Skips forward, refilling as often as needed. Skipping past the end stops at the supplied
// end-of-image marker, so the reader sees the end rather than skipping it too.
void SkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0)
        return;
    DecodeContext& c = ContextOf(cinfo);
    std::size_t left = static_cast<std::size_t>(count);
    while (left > c.source.bytes_in_buffer) {
        left -= c.source.bytes_in_buffer;
        const bool atEnd = c.offset == c.size;
        FillInput(cinfo);
        if (atEnd)
            return;
    }
    c.source.next_input_byte += left;
    c.source.bytes_in_buffer -= left;
}

// Ink over paper: a component of c ink under k black leaves (255 - c) x (255 - k) / 255 of the light.
// Adobe's writers store every ink inverted (255 is none), and libjpeg delivers the samples as stored.
std::uint8_t Light(unsigned ink, unsigned black) {
    return static_cast<std::uint8_t>(((255 - ink) * (255 - black) + 127) / 255);
}
std::uint8_t LightOfInverted(unsigned ink, unsigned black) {
    return static_cast<std::uint8_t>((ink * black + 127) / 255);
}

void ConvertRow(const JSAMPLE* __restrict samples, std::uint16_t* __restrict out, std::int32_t width, int components,
                bool invertedInk) {
    switch (components) {
    case 3:
        for (std::int32_t x = 0; x < width; ++x, samples += 3)
            out[x] = PackPixel(samples[0], samples[1], samples[2]);
        break;
    case 1:
        for (std::int32_t x = 0; x < width; ++x)
            out[x] = PackPixel(samples[x], samples[x], samples[x]);
        break;
    case 4: {
        // Cyan, magenta, yellow and black (a YCCK file is delivered as these too).
        const auto light = invertedInk ? LightOfInverted : Light;
        for (std::int32_t x = 0; x < width; ++x, samples += 4)
            out[x] =
                PackPixel(light(samples[0], samples[3]), light(samples[1], samples[3]), light(samples[2], samples[3]));
        break;
    }
    default:
        std::fill(out, out + width, std::uint16_t{0});  // no colour rule for other counts: a black row
        break;
    }
}

// The smallest of libjpeg's scales k/8 whose output still keeps all the field can show; a picture
// that needs every pixel is decoded as it is, with the library's unscaled settings.
void ChooseScale(jpeg_decompress_struct& cinfo, StillSize keep) {
    const StillSize need =
        NeededSize(static_cast<std::int32_t>(cinfo.image_width), static_cast<std::int32_t>(cinfo.image_height), keep);
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        cinfo.scale_num = eighths;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        const bool keeps = cinfo.output_width >= static_cast<JDIMENSION>(need.width) &&
                           cinfo.output_height >= static_cast<JDIMENSION>(need.height);
        // A small picture can come out at its own size from a scale below 1; then the scale buys nothing.
        if (keeps && (cinfo.output_width < cinfo.image_width || cinfo.output_height < cinfo.image_height))
            return;
        if (keeps)
            break;
    }
    cinfo.scale_num = cinfo.scale_denom = 1;
    jpeg_calc_output_dimensions(&cinfo);
}

// What a progressive picture's coefficients take: 64 of 2 bytes for every block of every component.
std::int64_t CoefficientBytes(const jpeg_decompress_struct& cinfo) {
    std::int64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += std::int64_t{cinfo.comp_info[i].width_in_blocks} * cinfo.comp_info[i].height_in_blocks;
    return blocks * DCTSIZE2 * static_cast<std::int64_t>(sizeof(JCOEF));
}

// The libjpeg steps of one decode. Errors leave through ErrorExit; a false return is a refusal of
// our own. No object with a destructor may live here.
bool DecodeSteps(jpeg_decompress_struct& cinfo, DecodeContext& c) {
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = MaxStillWorkBytes;
    c.source.init_source = InitSource;
    c.source.fill_input_buffer = FillInput;
    c.source.skip_input_data = SkipInput;
    c.source.resync_to_restart = jpeg_resync_to_restart;
    c.source.term_source = TermSource;
    c.source.next_input_byte = nullptr;
    c.source.bytes_in_buffer = 0;
    cinfo.src = &c.source;

    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0)
        return false;
    if (std::int64_t{cinfo.image_width} * cinfo.image_height > c.maxPixels ||
        (cinfo.progressive_mode && CoefficientBytes(cinfo) > MaxStillWorkBytes)) {
        c.tooLarge = true;
        return false;
    }
    // Ink pictures come out as CMYK whether stored so or as YCCK; the Adobe marker tells the inversion.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        cinfo.out_color_space = JCS_CMYK;
    ChooseScale(cinfo, c.keep);
    c.width = static_cast<std::int32_t>(cinfo.output_width);
    c.height = static_cast<std::int32_t>(cinfo.output_height);
    c.pixels = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(std::int64_t{c.width} * c.height)];
    if (!c.pixels)
        return false;

    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != static_cast<JDIMENSION>(c.width) ||
        cinfo.output_height != static_cast<JDIMENSION>(c.height))
        return false;
    // The row starts one byte past the library's alignment: its vector colour conversion writes an
    // aligned row with stores that bypass the cache, and this row is read again at once.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components + 1, 1);
    row[0] += 1;
    while (cinfo.output_scanline < cinfo.output_height) {
        std::uint16_t* out = c.pixels + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1)
            return false;
        ConvertRow(row[0], out, c.width, cinfo.output_components, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

// The one place a libjpeg error lands: it comes back here as false.
bool RunDecode(jpeg_decompress_struct& cinfo, DecodeContext& c) {
    if (setjmp(c.jump) != 0)
        return false;
    return DecodeSteps(cinfo, c);
}

}  // namespace

std::unique_ptr<std::uint16_t[]> DecodeJpegMemory(const std::uint8_t* data, std::size_t size, std::int32_t& width,
                                                  std::int32_t& height, std::int64_t maxPixels, StillSize keep,
                                                  bool* tooLarge) {
    width = height = 0;
    DecodeContext c{};
    c.data = data;
    c.size = data ? size : 0;
    c.maxPixels = maxPixels;
    c.keep = keep;

    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&c.errors);
    c.errors.error_exit = ErrorExit;
    c.errors.output_message = OutputMessage;
    cinfo.client_data = &c;

    const bool decoded = RunDecode(cinfo, c);
    jpeg_destroy_decompress(&cinfo);
    if (tooLarge)
        *tooLarge = c.tooLarge;
    std::unique_ptr<std::uint16_t[]> pixels(c.pixels);
    if (decoded) {
        width = c.width;
        height = c.height;
    } else {
        pixels.reset();
    }
    return pixels;
}

std::unique_ptr<std::uint16_t[]> DecodeJpegFile(const char* path, std::int32_t& width, std::int32_t& height,
                                                StillSize keep, bool* tooLarge) {
    width = height = 0;
    if (tooLarge)
        *tooLarge = false;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, MaxJpegFileBytes);
    if (!bytes)
        return nullptr;
    return DecodeJpegMemory(bytes->data(), bytes->size(), width, height, MaxJpegPixels, keep, tooLarge);
}

bool JpegPicture::Open(const char* filePath, StillSize keep) {
    pixels.reset();
    width = height = 0;
    tooLarge = false;
    path[0] = '\0';
    const std::size_t length = filePath ? std::strlen(filePath) : 0;
    if (length >= sizeof path)
        return false;
    if (length > 0)
        std::memcpy(path, filePath, length + 1);
    pixels = DecodeJpegFile(path, width, height, keep, &tooLarge);
    return pixels != nullptr;
}

}  // namespace tolvi
