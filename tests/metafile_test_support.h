// Windows and enhanced metafiles made record by record for the metafile tests: a placeable header of
// any box, and small drawings of black squares, an ellipse and a polygon on a white page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Image.h"
#include "pictures/MetafileHeaders.h"

namespace tolvi {

namespace metafiletest {

inline void PutU16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    PutU16(b, at, v & 0xFFFF);
    PutU16(b, at + 2, v >> 16);
}

// A placeable header with the given box and units per inch (the checksum is not read).
inline std::vector<std::uint8_t> Placeable(int left, int top, int right, int bottom, unsigned unitsPerInch) {
    std::vector<std::uint8_t> b(22, 0);
    PutU32(b, 0, PlaceableKey);
    PutU16(b, 6, static_cast<std::uint16_t>(left));
    PutU16(b, 8, static_cast<std::uint16_t>(top));
    PutU16(b, 10, static_cast<std::uint16_t>(right));
    PutU16(b, 12, static_cast<std::uint16_t>(bottom));
    PutU16(b, 14, unitsPerInch);
    return b;
}

// A plain Windows metafile: header, window origin (0, 0) and extent 100 x 100, a black brush, two
// squares in opposite corners with nothing between them (and a triangle in a red brush in the
// bottom-left quarter), and the end record.
inline std::vector<std::uint8_t> PlainWindowsMetafile(bool triangle = false) {
    std::vector<std::uint8_t> b(18, 0);
    unsigned largest = 0;
    auto record = [&](unsigned function, std::vector<int> params) {
        const std::size_t at = b.size();
        b.resize(at + 6 + params.size() * 2);
        PutU32(b, at, static_cast<std::uint32_t>(3 + params.size()));
        PutU16(b, at + 4, function);
        for (std::size_t i = 0; i < params.size(); ++i)
            PutU16(b, at + 6 + 2 * i, static_cast<std::uint16_t>(params[i]));
        largest = std::max(largest, static_cast<unsigned>(3 + params.size()));
    };
    record(0x020B, {0, 0});  // window origin
    record(0x020C, {100, 100});  // window extent
    record(0x02FC, {0, 0, 0, 0});  // a solid black brush, object 0
    record(0x012D, {0});  // selected
    record(0x041B, {20, 20, 0, 0});  // rectangles: bottom, right, top, left
    record(0x041B, {100, 100, 80, 80});
    if (triangle) {
        record(0x02FC, {0, 0xFF, 0, 0});  // a solid red brush, object 1
        record(0x012D, {1});
        record(0x0324, {3, 10, 60, 40, 60, 25, 90});  // count, then x, y of each corner
    }
    record(0x0000, {});
    PutU16(b, 0, 1);
    PutU16(b, 2, 9);
    PutU16(b, 4, 0x0300);
    PutU32(b, 6, static_cast<std::uint32_t>(b.size() / 2));
    PutU16(b, 10, triangle ? 2 : 1);  // objects
    PutU32(b, 12, largest);  // largest record, in words
    return b;
}

// What an enhanced metafile holds besides its two black squares in opposite corners of the page.
enum class Extra { None, Ellipse, Polygon };

// An enhanced metafile of the same drawing on a page whose bounds are (0, 0) to (size, size) device
// pixels: header, black brush, the two squares, the extra shape in red in the bottom-left quarter, and
// the end record.
inline std::vector<std::uint8_t> PlainEnhancedMetafile(int size = 100, Extra extra = Extra::None) {
    std::vector<std::uint8_t> b;
    int records = 0;
    auto record = [&](std::uint32_t type, std::vector<std::int32_t> params) {
        const std::size_t at = b.size();
        b.resize(at + 8 + params.size() * 4);
        PutU32(b, at, type);
        PutU32(b, at + 4, static_cast<std::uint32_t>(8 + params.size() * 4));
        for (std::size_t i = 0; i < params.size(); ++i)
            PutU32(b, at + 8 + 4 * i, static_cast<std::uint32_t>(params[i]));
        ++records;
    };
    const int mm = size * 100 * 254 / 960;  // the page in hundredths of a millimetre at 96 pixels per inch
    // Header: bounds, frame, signature, version, bytes, records, handles, description, palette, the
    // reference device's pixels and millimetres.
    record(1, {0, 0, size, size, 0, 0, mm, mm, 0x464D4520, 0x10000, 0, 0, 3, 0, 0, 0, 1024, 768, 270, 203});
    const auto scaled = [size](int v) { return v * size / 100; };
    record(39, {1, 0, 0x000000, 0});  // a solid black brush, handle 1
    record(37, {1});  // selected
    record(43, {0, 0, scaled(20), scaled(20)});  // rectangles: left, top, right, bottom
    record(43, {scaled(80), scaled(80), scaled(100), scaled(100)});
    if (extra != Extra::None) {
        record(39, {2, 0, 0x0000FF, 0});  // a solid red brush, handle 2
        record(37, {2});
        if (extra == Extra::Ellipse)
            record(42, {scaled(10), scaled(60), scaled(40), scaled(90)});
        else  // a triangle: its bounds, the count, then 16-bit x, y of each corner
            record(86, {scaled(10), scaled(60), scaled(40), scaled(90), 3, scaled(10) | scaled(60) << 16,
                        scaled(40) | scaled(60) << 16, scaled(25) | scaled(90) << 16});
    }
    record(14, {0, 16, 20});  // end: no palette
    PutU32(b, 48, static_cast<std::uint32_t>(b.size()));
    PutU32(b, 52, static_cast<std::uint32_t>(records));
    return b;
}

// An image's pixels, row by row.
inline std::vector<std::uint16_t> ImagePixels(const Image& image) {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < image.height; ++y)
        out.insert(out.end(), image.Row16(y), image.Row16(y) + image.width);
    return out;
}

}  // namespace metafiletest

}  // namespace tolvi
