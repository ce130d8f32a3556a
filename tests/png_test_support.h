// PNG files made in the tests with libpng's writer: any colour type and depth, a palette and its
// transparency, interlaced or not.
#pragma once

#include <png.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pngtest {

struct PngSpec {
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<std::uint8_t> samples;  // the rows as stored, packed, 16-bit samples big-endian
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;  // tRNS of a palette picture
    bool interlaced = false;
};

inline PngSpec Spec(int width, int height, int colourType, int bitDepth, std::vector<std::uint8_t> samples,
                    std::vector<png_color> palette = {}, std::vector<std::uint8_t> paletteAlpha = {},
                    bool interlaced = false) {
    return {width,     height, colourType, bitDepth, std::move(samples), std::move(palette), std::move(paletteAlpha),
            interlaced};
}

inline void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The whole file of the spec's header with the rows `row` gives (each as stored, packed), written a
// row at a time; empty when libpng refused the spec.
inline std::vector<std::uint8_t> MakePngRows(const PngSpec& spec, const std::function<const std::uint8_t*(int)>& row) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.bitDepth,
                 spec.colourType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < spec.height; ++y)
            png_write_row(png, const_cast<png_bytep>(row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The whole file of the spec's samples; empty when libpng refused the spec.
inline std::vector<std::uint8_t> MakePng(const PngSpec& spec) {
    const std::size_t rowBytes = spec.samples.size() / static_cast<std::size_t>(spec.height);
    return MakePngRows(spec, [&](int y) { return spec.samples.data() + rowBytes * static_cast<std::size_t>(y); });
}

}  // namespace pngtest
