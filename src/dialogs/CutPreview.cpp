// The cut preview: the picture scaled into a box, then the cutter's outlines at that size.
#include "dialogs/CutPreview.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/PixelFormat.h"
#include "core/Random.h"
#include "pictures/PictureSource.h"
#include "puzzle/MaskCodes.h"
#include "puzzle/Piece.h"
#include "puzzle/ShapeCutter.h"

namespace tolvi {

namespace {

// Shows how a cut would look by making a real one at preview size. DrawCutPreview fits and draws
// the picture, then CutLines cuts pieces for the same width and height and returns one byte per
// pixel, 1 on an outline. Each marked pixel is then replaced by dark or light, depending on the
// picture under it.
constexpr std::uint32_t PreviewSeed = 1;
constexpr std::uint16_t Dark = PackPixel(0, 0, 0);
constexpr std::uint16_t Light = PackPixel(255, 255, 255);

// Brightness of an RGB565 pixel on a 0..189 scale (each component at its own depth, green doubled).
int Brightness(std::uint16_t pixel) { return (pixel >> 11) + ((pixel >> 5) & 0x3F) * 2 + (pixel & 0x1F); }

// Marks the cut lines of every piece at its home place; neighbours share theirs.
std::vector<std::uint8_t> CutLines(int width, int height, int cols, int rows, int nodeVariation, int knobVariation) {
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(width) * height, 0);
    // A generator of its own: the same preview every time, and the game's draws go on untouched.
    Random random;
    random.Seed(PreviewSeed);
    ShapeCutter cutter;
    const auto pieces = cutter.CutShapes(random, nodeVariation, knobVariation, cols, rows);
    const int count = cols * rows;
    cutter.MakeMasks(width, height, count, pieces);
    for (int i = 0; i < count; ++i) {
        const PieceRecord& r = *pieces[i]->record;
        for (int y = 0; r.mask && y < r.height; ++y) {
            const int py = r.homeY + y;
            const std::uint8_t* codes = r.mask.get() + static_cast<std::size_t>(y) * r.width;
            for (int x = 0; py >= 0 && py < height && x < r.width; ++x) {
                const int px = r.homeX + x;
                if (codes[x] == MaskOutline && px >= 0 && px < width)
                    lines[static_cast<std::size_t>(py) * width + px] = 1;
            }
        }
    }
    return lines;
}

}  // namespace

bool DrawCutPreview(Image& preview, PictureSource& picture, int maxWidth, int maxHeight, int cols, int rows,
                    int nodeVariation, int knobVariation) {
    FreeImage(preview);
    if (picture.width <= 0 || picture.height <= 0 || cols < 2 || rows < 2 || maxWidth <= 0 || maxHeight <= 0)
        return false;
    int width = maxWidth;
    // The product is taken in 64 bits so that it cannot overflow. A 400 x 800 picture in a 270 x
    // 200 box first gives height 540, which is too tall, so height becomes 200 and width 200 * 400
    // / 800 = 100.
    int height = static_cast<int>(static_cast<std::int64_t>(maxWidth) * picture.height / picture.width);
    if (height > maxHeight) {
        height = maxHeight;
        width = static_cast<int>(static_cast<std::int64_t>(maxHeight) * picture.width / picture.height);
    }
    // A very long, thin picture can round down to 0 on one side.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!AllocateImage(preview, width, height, width * 2, 16))
        return false;
    picture.DrawPicture(&preview);
    const std::vector<std::uint8_t> lines = CutLines(width, height, cols, rows, nodeVariation, knobVariation);
    for (int y = 0; y < height; ++y) {
        std::uint16_t* row = preview.Row16(y);
        // A grey pixel 0xA514 has brightness 20 + 80 + 20 = 120 and gets a dark line; exactly 94
        // gets a light one.
        for (int x = 0; x < width; ++x)
            if (lines[static_cast<std::size_t>(y) * width + x])
                row[x] = Brightness(row[x]) > 94 ? Dark : Light;
    }
    return true;
}

}  // namespace tolvi
