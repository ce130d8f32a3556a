// Median-cut palette selection over the RGB565 colours an image uses.
#include "packing/Quantize.h"

#include <algorithm>
#include <map>

namespace tolvi {

namespace {

// Turns true-colour pixels into an RGB565 palette and one index per pixel. Quantize packs each
// visible pixel and counts how often each packed colour occurs, so the palette search runs over
// distinct colours instead of pixels. Colours that fit become the palette as they are; otherwise
// MedianCut merges them by weight. Each counted colour is then matched to a palette entry, and
// pixels find their index through that match. Transparent pictures reserve index 0, so the value 0
// is swapped for this grey both before counting and after averaging.
constexpr std::uint16_t DarkestGrey = 0x0841;  // (1, 2, 1): the nearest non-zero to black

struct Colour {
    int r, g, b;  // 8 bits each, widened from RGB565
    std::uint64_t count;
    std::uint16_t pixel;
};

// The top bits are repeated in the low ones so that both ends of the range are reached: a 5-bit 31
// becomes 248 | 7 = 255, where a plain shift would stop at 248.
Colour Widen(std::uint16_t pixel, std::uint64_t count) {
    const int r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), count, pixel};
}

std::uint16_t Pack(int r, int g, int b) {
    const std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
                               static_cast<std::uint32_t>(b);
    return NearestRgb565(argb);
}

int Channel(const Colour& c, int axis) { return axis == 0 ? c.r : (axis == 1 ? c.g : c.b); }

// Splits the box with the widest channel range at its weighted median until there are `wanted`
// boxes (or no box can be split); each box becomes its weighted mean colour.
std::vector<std::uint16_t> MedianCut(std::vector<Colour> colours, std::size_t wanted) {
    // Half-open range into `colours`. Sorting one box moves only its own elements, so the other
    // boxes stay valid.
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < wanted) {
        // Stays at boxes.size() when nothing can be split. The colours are distinct, so that
        // happens only once every box holds a single colour.
        std::size_t best = boxes.size();
        int bestRange = 0, bestAxis = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            for (int axis = 0; axis < 3; ++axis) {
                int lo = 255, hi = 0;
                for (std::size_t k = boxes[i].begin; k < boxes[i].end; ++k) {
                    lo = std::min(lo, Channel(colours[k], axis));
                    hi = std::max(hi, Channel(colours[k], axis));
                }
                if (hi - lo > bestRange) {
                    bestRange = hi - lo;
                    best = i;
                    bestAxis = axis;
                }
            }
        }
        if (best == boxes.size())
            break;
        const Box box = boxes[best];
        // std::sort is not stable, so the packed value breaks ties and makes the order, and with
        // it the palette, repeatable.
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end), [bestAxis](const Colour& a, const Colour& b) {
                      return Channel(a, bestAxis) != Channel(b, bestAxis) ? Channel(a, bestAxis) < Channel(b, bestAxis)
                                                                          : a.pixel < b.pixel;
                  });
        std::uint64_t total = 0;
        for (std::size_t k = box.begin; k < box.end; ++k)
            total += colours[k].count;
        std::uint64_t seen = 0;
        std::size_t split = box.begin + 1;
        // Stopping one short of the end leaves the second half at least one colour. With counts 1,
        // 1, 8 half of the total is never reached, and the split falls before the third colour.
        for (std::size_t k = box.begin; k + 1 < box.end; ++k) {
            seen += colours[k].count;
            split = k + 1;
            if (seen * 2 >= total)
                break;
        }
        boxes[best] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<std::uint16_t> palette;
    for (const Box& box : boxes) {
        std::uint64_t r = 0, g = 0, b = 0, n = 0;
        for (std::size_t k = box.begin; k < box.end; ++k) {
            r += colours[k].r * colours[k].count;
            g += colours[k].g * colours[k].count;
            b += colours[k].b * colours[k].count;
            n += colours[k].count;
        }
        // Adding n / 2 rounds the mean to the nearest value. The division needs a non-empty box,
        // which holds because Quantize calls this only with more colours than `wanted`.
        palette.push_back(Pack(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                               static_cast<int>((b + n / 2) / n)));
    }
    return palette;
}

// Squared distance, green weighing most and blue least. Its largest value, 9 * 255 * 255 = 585225,
// fits an int.
int Distance(const Colour& a, const Colour& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

// Alpha is ignored. Adding 127 before the division rounds: red 4 gives 251 / 255 = 0, red 5 gives
// 282 / 255 = 1.
std::uint16_t NearestRgb565(std::uint32_t argb) {
    const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<std::uint16_t>(((r * 31 + 127) / 255) << 11 | ((g * 63 + 127) / 255) << 5 |
                                      ((b * 31 + 127) / 255));
}

IndexedImage Quantize(const RgbaImage& image, bool transparent) {
    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    out.indices.assign(image.pixels.size(), 0);
    const auto isClear = [transparent](std::uint32_t argb) { return transparent && (argb >> 24) < 128; };
    std::vector<std::uint16_t> packed(image.pixels.size());
    std::map<std::uint16_t, std::uint64_t> histogram;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (isClear(image.pixels[i]))
            continue;
        std::uint16_t pixel = NearestRgb565(image.pixels[i]);
        if (transparent && pixel == 0)
            pixel = DarkestGrey;
        packed[i] = pixel;
        ++histogram[pixel];
    }
    const std::size_t first = transparent ? 1 : 0;  // index 0 stays colour 0 in transparent pictures
    const std::size_t room = 256 - first;
    std::vector<Colour> colours;
    for (const auto& [pixel, count] : histogram)
        colours.push_back(Widen(pixel, count));
    std::vector<std::uint16_t> palette;
    if (colours.size() <= room) {
        for (const Colour& c : colours)
            palette.push_back(c.pixel);
    } else {
        palette = MedianCut(colours, room);
    }
    // A mean of dark colours can round to 0, which would make them see-through.
    if (transparent)
        std::replace(palette.begin(), palette.end(), std::uint16_t{0}, DarkestGrey);
    for (std::size_t i = 0; i < palette.size(); ++i)
        out.palette[first + i] = palette[i];

    std::map<std::uint16_t, std::uint8_t> nearest;
    for (const Colour& c : colours) {
        std::size_t best = 0;
        int bestDistance = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const int d = Distance(c, Widen(palette[i], 1));
            // The strict comparison keeps the lowest index on a tie. When all colours fitted, each
            // one finds itself at distance 0.
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // Fits a byte, since `room` is 256 - first and so first + best is at most 255.
        nearest[c.pixel] = static_cast<std::uint8_t>(first + best);
    }
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (!isClear(image.pixels[i]))
            out.indices[i] = nearest[packed[i]];
    }
    return out;
}

}  // namespace tolvi
