// tolvi-tool cut: the game's cut of a picture size as an image: outlines black, insides white, outside
// transparent, every piece at its home place.
#include <charconv>
#include <cstdio>
#include <string>

#include "PngOutput.h"
#include "SubCommand.h"
#include "core/Random.h"
#include "puzzle/MaskCodes.h"
#include "puzzle/Piece.h"
#include "puzzle/ShapeCutter.h"

using namespace tolvi;

namespace {

// Reads the options, cuts the shapes from a seeded Random, has their masks made at the requested
// size and paints each mask into one image. The steps depend on each other: the seed has to be set
// before CutShapes draws on it, and the masks must exist before the painting loop reads them.
bool ParseInt(std::string_view text, int low, int high, int& value) {
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

int RunCutCommand(std::span<const std::string_view> args) {
    int cols = 0, rows = 0, nodes = 0, knobs = 0, seed = 0, width = 0, height = 0;
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view key = args[i];
        // The last argument left without a partner is the output path, so options must come in
        // pairs before it.
        if (i + 1 == args.size()) {
            out = std::string(key);
            break;
        }
        const std::string_view value = args[++i];
        const bool ok = key == "--cols"    ? ParseInt(value, 2, 200, cols)
                        : key == "--rows"  ? ParseInt(value, 2, 200, rows)
                        : key == "--nodes" ? ParseInt(value, 0, 100, nodes)
                        : key == "--knobs" ? ParseInt(value, 0, 100, knobs)
                        : key == "--seed"  ? ParseInt(value, 0, 0x7FFFFFFF, seed)
                        : key == "--size"  ? ParseSize(value, width, height)
                                           : false;
        if (!ok)
            return ExitUsage;
    }
    // Zero means not given, as the parsers accept no zero for these. Nodes, knobs and seed may be
    // left out and then stay 0.
    if (out.empty() || cols == 0 || rows == 0 || width == 0)
        return ExitUsage;

    Random random;
    random.Seed(static_cast<std::uint32_t>(seed));
    ShapeCutter cutter;
    const auto pieces = cutter.CutShapes(random, nodes, knobs, cols, rows);
    const int count = cols * rows;
    cutter.MakeMasks(width, height, count, pieces);

    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the loop below takes alpha 0 to mean not yet painted.
    image.fill(Qt::transparent);
    for (int i = 0; i < count; ++i) {
        const PieceRecord& r = *pieces[i]->record;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const std::uint8_t code = r.mask[static_cast<std::size_t>(y) * r.width + x];
                const int px = r.homeX + x, py = r.homeY + y;
                // Skips what reaches past the right or bottom edge of the image.
                if (code == MaskOutside || px >= width || py >= height)
                    continue;
                // Where neighbours' pixels meet, the cut line wins over an inside.
                if (code == MaskOutline)
                    image.setPixel(px, py, qRgb(0, 0, 0));
                else if (qAlpha(image.pixel(px, py)) == 0)
                    image.setPixel(px, py, qRgb(255, 255, 255));
            }
    }
    if (!SavePng(image, out)) {
        std::fprintf(stderr, "tolvi-tool: cannot write %s\n", out.c_str());
        return ExitFailed;
    }
    return ExitOk;
}
