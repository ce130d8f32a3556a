// The magnifier: its lens, hit test, drag, zoom menu and the enlarged view composed into the frame.
#include "puzzle/Magnifier.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>

#include "pictures/IndexedTga.h"
#include "platform/Commands.h"
#include "platform/Resources.h"

namespace tolvi {

namespace {

// Draws a movable lens whose glass enlarges the field beneath it. SetUp must succeed before
// anything is hit or drawn, since it provides the lens pixels and both buffers. For each frame
// Draw has Enlarge copy a magnified square of the back buffer into zoomPixels, then has Compose
// lay frame and glass over the same buffer. SourceSquare picks that square for Enlarge and for
// Area, so the reported area matches what is read.
constexpr const char* LensType = "LUPA";
constexpr int LensId = 180;
constexpr std::int32_t FirstZoom = 2;

}  // namespace

Magnifier::Magnifier() {
    // Commands run in step with the zooms: FirstZoomCommand + 2 is x4. OpenMenu reverses this sum
    // to find the item to check.
    for (int i = 0; i < 4; ++i)
        menu.push_back({FirstZoomCommand + i, "x&" + std::to_string(FirstZoom + i), false});
}

bool Magnifier::SetUp(std::int32_t atX, std::int32_t atY) { return SetUp(FindResource(LensType, LensId), atX, atY); }

bool Magnifier::SetUp(std::span<const std::uint8_t> lens, std::int32_t atX, std::int32_t atY) {
    x = atX;
    y = atY;
    zoom = FirstZoom;
    shown = false;
    grabbed = false;
    // The old lens and buffers go before the new data is read, so a failure leaves lensPixels
    // null, which HitTest, Area and Draw all test.
    lensPixels = nullptr;
    width = height = 0;
    zoomPixels.reset();
    lineBuffer.reset();

    IndexedTga image;
    if (!ReadIndexedTga(lens, image))
        return false;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // Zeroed, so rows and columns no source pixel reaches stay black instead of showing stale memory.
    zoomPixels.reset(new (std::nothrow) std::uint16_t[pixels]());
    lineBuffer.reset(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(image.width)]());
    if (!zoomPixels || !lineBuffer) {
        zoomPixels.reset();
        lineBuffer.reset();
        return false;
    }
    std::copy(std::begin(image.palette), std::end(image.palette), palette);
    width = image.width;
    height = image.height;
    // Rows are taken as stored, top row first, whatever the descriptor says.
    lensPixels = image.pixels;
    return true;
}

bool Magnifier::HitTest(std::int32_t mx, std::int32_t my) const {
    if (!shown || !lensPixels)
        return false;
    // The 64-bit difference cannot overflow, however far the lens has been dragged.
    const std::int64_t column = static_cast<std::int64_t>(mx) - x;
    const std::int64_t row = static_cast<std::int64_t>(my) - y;
    if (column < 0 || column >= width || row < 0 || row >= height)
        return false;
    // The test is on the colour, not the index, so the glass can be grabbed while the clear
    // surround lets the click through.
    return palette[lensPixels[row * width + column]] != ClearColour;
}

void Magnifier::BeginDrag(std::int32_t mx, std::int32_t my) {
    anchorX = mx;
    anchorY = my;
    grabbed = true;
}

void Magnifier::FollowMouse(std::int32_t mx, std::int32_t my) {
    if (!shown || !grabbed)
        return;
    // The anchor moves along with the lens, so each call adds only the latest step: from anchor
    // 100, mouse positions 105 and 112 move it by 5 and then 7.
    x += mx - anchorX;
    y += my - anchorY;
    anchorX = mx;
    anchorY = my;
}

void Magnifier::EndDrag() { grabbed = false; }

void Magnifier::OpenMenu(Host& host, std::int32_t mx, std::int32_t my) {
    for (MenuItem& item : menu)
        item.checked = item.command - FirstZoomCommand + FirstZoom == zoom;
    host.PopupMenu(mx, my, menu);
}

void Magnifier::Draw(Image* backBuffer) {
    if (!shown || !lensPixels || zoom <= 0 || !backBuffer || !backBuffer->bits)
        return;
    const std::int32_t bw = backBuffer->width;
    const std::int32_t bh = backBuffer->height;
    if (x + width - 1 < 0 || y + height - 1 < 0 || x > bw - 1 || y > bh - 1)
        return;
    // Enlarge has to read the field before Compose writes the lens over it; the other way round
    // the glass would magnify the lens itself.
    Enlarge(*backBuffer);
    Compose(*backBuffer);
}

Rect Magnifier::SourceSquare(int bw, int bh) const {
    // The glass is measured on the width in both directions: the source square is centred on the
    // middle of the lens's upper square.
    const std::int32_t s = width / zoom;
    // With width 100 and zoom 2, s is 50 and the square starts 25 pixels in from the lens's
    // corner. At x = 600 on a field 640 wide that is 625, which the right-edge test pulls back to
    // 590.
    std::int32_t sx = x + (width - s) / 2;
    std::int32_t sy = y + (width - s) / 2;
    if (sx < 0)
        sx = 0;
    if (sy < 0)
        sy = 0;
    if (sx + s - 1 > bw - 1)
        sx = bw - s;
    if (sy + s - 1 > bh - 1)
        sy = bh - s;
    // A field smaller than the square: start at its edge and read only the pixels it has.
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    return {sx, sy, sx + std::min(s, bw - sx), sy + std::min(s, bh - sy)};
}

Rect Magnifier::Area(int fieldWidth, int fieldHeight) const {
    if (!shown || !lensPixels || zoom <= 0)
        return {};
    const Rect lens = Intersection({x, y, x + width, y + height}, WholeOf(fieldWidth, fieldHeight));
    if (lens.Empty())
        return {};
    // Near an edge the square can reach past the visible lens: at x = -60, width 100 and zoom 2,
    // the lens covers columns 0 to 39 but the glass reads 0 to 49.
    return BoundingUnion(lens, SourceSquare(fieldWidth, fieldHeight));
}

void Magnifier::Enlarge(const Image& backBuffer) {
    const std::int32_t s = width / zoom;
    const Rect square = SourceSquare(backBuffer.width, backBuffer.height);
    const std::int32_t sx = square.x0, sy = square.y0;
    const std::int32_t columns = square.x1 - square.x0;
    const std::int32_t rows = square.y1 - square.y0;

    std::uint16_t* line = lineBuffer.get();
    // Division rounds s down, so this may fall short of the width: 100 at zoom 3 gives 33 * 3 =
    // 99. It never exceeds the width, which keeps the fills inside lineBuffer.
    const std::int32_t filled = s * zoom;
    for (std::int32_t r = 0; r < s; ++r) {
        if (r < rows) {
            const std::uint16_t* source = backBuffer.Row16(sy + r) + sx;
            std::uint16_t* out = line;
            for (std::int32_t c = 0; c < columns; ++c, out += zoom)
                std::fill(out, out + zoom, source[c]);
            std::fill(out, line + filled, std::uint16_t{0});
        } else {
            std::fill(line, line + filled, std::uint16_t{0});
        }
        const std::int32_t firstRow = r * zoom;
        // A lens lower than it is wide has fewer rows than the enlarged square, so the surplus is
        // cut off here.
        const std::int32_t lastRow = std::min(firstRow + zoom, height);
        for (std::int32_t row = firstRow; row < lastRow; ++row)
            std::copy(line, line + width, zoomPixels.get() + static_cast<std::size_t>(row) * width);
    }
}

void Magnifier::Compose(Image& backBuffer) const {
    // Clips the lens to the buffer in lens coordinates: at x = -10 the loop starts at column 10,
    // which lands on buffer column 0.
    const std::int32_t firstColumn = std::max(0, -x);
    const std::int32_t endColumn = std::min(width, backBuffer.width - x);
    const std::int32_t firstRow = std::max(0, -y);
    const std::int32_t endRow = std::min(height, backBuffer.height - y);
    for (std::int32_t r = firstRow; r < endRow; ++r) {
        const std::uint8_t* lens = lensPixels + static_cast<std::size_t>(r) * width;
        const std::uint16_t* view = zoomPixels.get() + static_cast<std::size_t>(r) * width;
        std::uint16_t* out = backBuffer.Row16(y + r);
        for (std::int32_t c = firstColumn; c < endColumn; ++c) {
            const std::uint16_t colour = palette[lens[c]];
            if (colour == GlassColour)
                out[x + c] = view[c];
            else if (colour != ClearColour)
                out[x + c] = colour;
        }
    }
}

}  // namespace tolvi
