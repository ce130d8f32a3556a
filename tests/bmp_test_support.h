// BMP files for the background tests: made byte by byte, so each header field can be bent in turn, or
// written by ImageMagick in the variants a painting program saves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "jpeg_test_support.h"
#include "puzzle/Background.h"
#include "temp_folder.h"

namespace tolvi {

// A small BMP made byte by byte. Palette entry i is blue i x 16, green 255 - i x 16, red i x 8; stored row r
// holds bytes r x 16 + k x 17, so both nibbles differ from byte to byte and row to row.
struct BmpFile {
    std::int32_t width = 9;
    std::int32_t height = 2;  // positive: bottom-up
    std::uint16_t bitsPerPixel = 4;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::int32_t extraPixelOffset = 0;  // negative: the pixels start inside the palette
    std::size_t cutFromEnd = 0;
    // Fields a reader has no use for, to be filled with nonsense.
    std::uint16_t planes = 1;
    std::uint32_t fileSize = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t density = 0;

    std::uint32_t PaletteEntries() const {
        return bitsPerPixel > 8 ? 0 : coloursUsed ? coloursUsed : 1u << bitsPerPixel;
    }
    std::size_t RowLength() const {
        return (static_cast<std::size_t>(width > 0 ? width : 1) * bitsPerPixel + 31) / 32 * 4;
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> b;
        auto u16 = [&](unsigned v) {
            b.push_back(static_cast<std::uint8_t>(v));
            b.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto u32 = [&](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        const auto offset =
            static_cast<std::uint32_t>(14 + 40 + static_cast<std::int32_t>(PaletteEntries()) * 4 + extraPixelOffset);
        const std::size_t rows = static_cast<std::size_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
        b.push_back('B');
        b.push_back('M');
        u32(fileSize);
        u32(0);
        u32(offset);
        u32(headerSize);
        u32(static_cast<std::uint32_t>(width));
        u32(static_cast<std::uint32_t>(height));
        u16(planes);
        u16(bitsPerPixel);
        u32(compression);
        u32(imageSize);
        u32(density);
        u32(density);
        u32(coloursUsed);
        u32(0);
        // Palette entry i is blue i * 16, green 255 - i * 16, red i * 8.
        for (std::uint32_t i = 0; i < PaletteEntries(); ++i) {
            b.push_back(static_cast<std::uint8_t>(i * 16));
            b.push_back(static_cast<std::uint8_t>(255 - i * 16));
            b.push_back(static_cast<std::uint8_t>(i * 8));
            b.push_back(0);
        }
        b.resize(offset, 0xEE);
        // Stored row r holds bytes r * 16 + k: both nibbles differ from byte to byte and row to row.
        // Rows past the tallest a reader takes are left out: they would only make the file huge.
        for (std::size_t r = 0; r < std::min<std::size_t>(rows, Background::MaxSide + 1); ++r)
            for (std::size_t k = 0; k < RowLength(); ++k)
                b.push_back(static_cast<std::uint8_t>(r * 16 + k * 17));
        b.resize(b.size() - cutFromEnd);
        return b;
    }
    // Writes the file; returns its path.
    std::string Write(const std::filesystem::path& path) const {
        WriteBytes(path, Bytes());
        return path.string();
    }
};

// The colour a BmpFile's palette entry i stands for.
inline std::uint16_t BmpPaletteColour(unsigned i) { return PackPixel(i * 8, 255 - i * 16, i * 16); }

// A photo-like picture as ImageMagick writes it as a BMP: true colour (colours 0) or reduced to that many
// colours, which it stores at 1, 4 or 8 bits a pixel as they need. Returns the path; empty when
// ImageMagick failed.
inline std::string MagickBmp(const TempFolder& folder, const std::string& name, int width, int height, int colours) {
    const std::string source = folder.File(name + ".ppm");
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<std::uint8_t> ppm(header.begin(), header.end());
    const std::vector<std::uint8_t> samples = jpegtest::PhotoSamples(width, height);
    ppm.insert(ppm.end(), samples.begin(), samples.end());
    WriteBytes(source, ppm);
    const std::string path = folder.File(name);
    const std::string reduce =
        colours ? " -dither None -colors " + std::to_string(colours) + " -type Palette" : " -type TrueColor";
    // Stored plain: ImageMagick packs 8-bit palettes by runs otherwise.
    const bool made =
        std::system(
            ("convert '" + source + "'" + reduce + " -compress None 'BMP3:" + path + "' 2>/dev/null").c_str()) == 0;
    std::filesystem::remove(source);
    return made ? path : std::string();
}

// The bits per pixel a BMP file's information header gives; 0 when it is too short.
inline int BmpBitsPerPixel(const std::string& path) {
    const std::vector<std::uint8_t> b = ReadBytes(path);
    return b.size() < 30 ? 0 : b[28] | b[29] << 8;
}

// A loaded background's pixels, row by row.
inline std::vector<std::uint16_t> BackgroundPixels(const Background& b) {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < b.image.height; ++y)
        for (int x = 0; x < b.image.width; ++x)
            out.push_back(b.image.Row16(y)[x]);
    return out;
}

// ImageMagick's decode of a picture file packed to RGB565; empty when it cannot decode.
inline std::vector<std::uint16_t> MagickPixels(const std::string& path) {
    const std::vector<std::uint8_t> rgb = jpegtest::MagickSamples(path, "rgb");
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        out.push_back(PackPixel(rgb[i], rgb[i + 1], rgb[i + 2]));
    return out;
}

}  // namespace tolvi
