// Helpers of the picture tests: JPEGs made with libjpeg (photo-like pictures among them), and
// ImageMagick and FFmpeg as independent decoders.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "pictures/JpegPicture.h"
#include "temp_folder.h"

namespace tolvi {

namespace jpegtest {

// A decode of JPEG bytes: the pixels with the size reported.
struct Decoded {
    std::unique_ptr<std::uint16_t[]> pixels;
    std::int32_t width = -1;
    std::int32_t height = -1;
};

inline Decoded Decode(const std::vector<std::uint8_t>& bytes, std::int64_t maxPixels = MaxJpegPixels) {
    Decoded d;
    d.pixels = DecodeJpegMemory(bytes.data(), bytes.size(), d.width, d.height, maxPixels);
    return d;
}

// Everything a command writes to its standard output; empty when it cannot run.
inline std::vector<std::uint8_t> CommandOutput(const std::string& command) {
    std::vector<std::uint8_t> out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::uint8_t chunk[65536];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        out.insert(out.end(), chunk, chunk + count);
    pclose(pipe);
    return out;
}

// ImageMagick's decode of a file as raw 8-bit samples in the given layout ("rgb", "gray", "cmyk"),
// after the given options ("-colorspace sRGB" turns inks into light).
inline std::vector<std::uint8_t> MagickSamples(const std::string& path, const std::string& layout,
                                               const std::string& options = "") {
    return CommandOutput("convert '" + path + "' " + options + " -depth 8 " + layout + ":- 2>/dev/null");
}

// FFmpeg's decode of a picture file as 8-bit red, green and blue; it honours a TGA's row order, which
// this ImageMagick does not for bottom-up colour-mapped files.
inline std::vector<std::uint8_t> FfmpegRgb(const std::string& path) {
    return CommandOutput("ffmpeg -v quiet -i '" + path + "' -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
}

inline std::string MagickColourSpace(const std::string& path) {
    const std::vector<std::uint8_t> text =
        CommandOutput("convert '" + path + "' -format '%[colorspace]' info: 2>/dev/null");
    return {text.begin(), text.end()};
}

struct EncodeOptions {
    int quality = 100;
    bool progressive = false;
    J_COLOR_SPACE stored = JCS_UNKNOWN;  // colour space inside the file; JCS_UNKNOWN keeps libjpeg's default
    bool adobeMarker = true;  // libjpeg writes Adobe's marker for CMYK and YCCK unless told not to
    bool subsampled = false;  // libjpeg's default 2 x 2 chroma sampling; otherwise every component full size
    std::vector<std::vector<std::uint8_t>> comments;  // COM markers written before the picture data
    int restartRows = 0;  // a restart marker after every so many rows of blocks; 0: none
};

// Encodes width x height samples of the given input colour space (components per pixel as it implies).
inline std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& samples, int width, int height,
                                            int components, J_COLOR_SPACE input, const EncodeOptions& options = {}) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = input;
    jpeg_set_defaults(&cinfo);
    if (options.stored != JCS_UNKNOWN)
        jpeg_set_colorspace(&cinfo, options.stored);
    if (!options.adobeMarker)
        cinfo.write_Adobe_marker = FALSE;
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    cinfo.restart_in_rows = options.restartRows;
    if (!options.subsampled)
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    for (const std::vector<std::uint8_t>& comment : options.comments)
        jpeg_write_marker(&cinfo, JPEG_COM, comment.data(), static_cast<unsigned>(comment.size()));
    const int stride = width * components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + static_cast<std::size_t>(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return file;
}

// A photo-like picture of 8-bit red, green and blue samples: smooth gradients under fine detail that
// differs everywhere, so no two pieces cut from it look alike and a scaled copy shows the scaling.
inline std::vector<std::uint8_t> PhotoSamples(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>((noise >> 16) & 31) - 16;
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / std::max(width - 1, 1) + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / std::max(height - 1, 1) - grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) % 2 ? 200 : 40) + grain);
        }
    return rgb;
}

// How photo-like pictures are encoded unless a test says otherwise: quality 90, 2 x 2 chroma sampling.
inline EncodeOptions PhotoOptions() {
    EncodeOptions options;
    options.quality = 90;
    options.subsampled = true;
    return options;
}

// A photo-like picture as a JPEG file's bytes, or a grey one; a progressive file when asked.
inline std::vector<std::uint8_t> PhotoJpeg(int width, int height, bool grey = false, bool progressive = false,
                                           EncodeOptions options = PhotoOptions()) {
    options.progressive = progressive;
    std::vector<std::uint8_t> samples = PhotoSamples(width, height);
    if (!grey)
        return EncodeJpeg(samples, width, height, 3, JCS_RGB, options);
    std::vector<std::uint8_t> levels;
    for (std::size_t i = 0; i < samples.size(); i += 3)
        levels.push_back(static_cast<std::uint8_t>((samples[i] + samples[i + 1] + samples[i + 2]) / 3));
    return EncodeJpeg(levels, width, height, 1, JCS_GRAYSCALE, options);
}

// Writes a photo-like JPEG file of the size; returns its path.
inline std::string WritePhoto(const std::filesystem::path& path, int width, int height) {
    WriteBytes(path, PhotoJpeg(width, height));
    return path.string();
}

// The 5-, 6- and 5-bit levels of an RGB565 pixel.
struct Levels {
    int red, green, blue;
};
inline Levels LevelsOf(std::uint16_t pixel) { return {pixel >> 11, (pixel >> 5) & 63, pixel & 31}; }
// The largest difference of a component level between two pixels.
inline int LevelDistance(std::uint16_t a, std::uint16_t b) {
    const Levels x = LevelsOf(a), y = LevelsOf(b);
    return std::max({std::abs(x.red - y.red), std::abs(x.green - y.green), std::abs(x.blue - y.blue)});
}

}  // namespace jpegtest

}  // namespace tolvi
