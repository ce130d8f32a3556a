// The cut-out element: its mask entry, the picture element it shows, masked and displaced drawing.
#include "pictures/SceneCutout.h"

#include <algorithm>
#include <cstring>

#include "archive/Archive.h"
#include "pictures/SceneElements.h"

namespace tolvi {

namespace {

// Shows another element's picture through a one-bit mask, at a movable displacement. Load checks
// the mask in its own entry, gets the picture element named there and installs the draw and hit
// routines. Both routines ask Shows about undisplaced coordinates, so what is hit matches what is
// drawn. The reference to the picture element outlives Unload and is given back by the destructor.
constexpr std::size_t RowBytesAt = 32;
constexpr std::size_t PictureNameAt = 36;
constexpr std::size_t MaskAt = 52;

}  // namespace

SceneCutout::SceneCutout(SceneElements* owner, const char* entryName) : SceneElement(owner, entryName) {}

SceneCutout::~SceneCutout() {
    if (picture != nullptr)
        elements->Release(picture);
}

void SceneCutout::Unload() {
    // Balances the picture->Load of a successful Load; an element that never loaded has nothing to
    // undo, and picture may still be null.
    if (Loaded())
        picture->Unload();
    mask = nullptr;
    SceneElement::Unload();
}

void SceneCutout::SetPosition(std::int32_t newX, std::int32_t newY) {
    showX = newX;
    showY = newY;
}

void SceneCutout::MoveBy(std::int32_t byX, std::int32_t byY) {
    // Added as unsigned, so a sum beyond 32 bits wraps instead of being signed overflow.
    showX = static_cast<std::int32_t>(static_cast<std::uint32_t>(showX) + static_cast<std::uint32_t>(byX));
    showY = static_cast<std::int32_t>(static_cast<std::uint32_t>(showY) + static_cast<std::uint32_t>(byY));
}

void SceneCutout::Load() {
    if (Loaded() || archive == nullptr)
        return;
    if (data == nullptr) {
        const LoadedEntry entry = archive->LoadEntry(name);
        if (entry.data == nullptr)
            return;
        data = entry.data;
        dataSize = entry.size;
    }
    const auto fail = [this] { ReleaseData(); };
    if (dataSize < MaskAt)
        return fail();
    frameHeader = ReadFrameHeader(data + FrameHeaderAt);
    maskRowBytes = ReadLe32(data + RowBytesAt);
    // A width of 20 needs at least 3 bytes per row (24 bits). With 4-byte rows and a height of 10,
    // the entry must have 52 + 40 = 92 bytes.
    const std::int64_t width = frameHeader.width, height = frameHeader.height;
    // Every row must hold a bit for each of its pixels, and every row must lie inside the entry.
    if (width < 0 || height < 0 || std::uint64_t{maskRowBytes} * 8 < static_cast<std::uint64_t>(width) ||
        std::uint64_t{maskRowBytes} * static_cast<std::uint64_t>(height) > dataSize - MaskAt) {
        return fail();
    }
    mask = data + MaskAt;
    if (picture == nullptr) {
        // One byte longer than the name field and zero-filled, so a name that fills the field
        // still ends in a zero.
        char pictureName[EntryNameSize + 1] = {};
        std::memcpy(pictureName, data + PictureNameAt, EntryNameSize);
        picture = elements->Get(pictureName);
        // A cut-out may not show another cut-out: one naming itself, or two naming each other,
        // could make Load call itself without end.
        if (picture != nullptr && dynamic_cast<SceneCutout*>(picture) != nullptr) {
            elements->Release(picture);
            picture = nullptr;
        }
    }
    if (picture == nullptr)
        return fail();
    picture->Load();
    if (!picture->Loaded())
        return fail();
    drawRoutine = static_cast<DrawRoutine>(&SceneCutout::DrawCutout);
    hitRoutine = static_cast<HitRoutine>(&SceneCutout::HitCutout);
    state = StateOK;
}

bool SceneCutout::Shows(std::int64_t u, std::int64_t v, std::int64_t left, std::int64_t top) const {
    if (u < left || v < top || u >= left + frameHeader.width || v >= top + frameHeader.height)
        return false;
    // The bounds test above keeps mu and mv from being negative. A set bit hides its pixel, the
    // leftmost being the highest: mu = 10 reads byte 1, shifted right by 7 - 2 = 5.
    const std::int64_t mu = u - left, mv = v - top;
    if ((mask[mv * maskRowBytes + mu / 8] >> (7 - mu % 8) & 1) != 0)
        return false;
    // The picture's own place is not applied: its pixel array is read at the same (u, v).
    return picture->pixels != nullptr && u >= 0 && v >= 0 && u < picture->frameHeader.width &&
           v < picture->frameHeader.height;
}

void SceneCutout::DrawCutout(Image& image, std::int64_t left, std::int64_t top) {
    if (image.bits == nullptr || image.bitsPerPixel != 16 || !picture->Loaded())
        return;
    // Clipped to the image before displacement, then again after it. With left = -10, width 50 and
    // showX = 30 in a wide image, u runs from 0 to 39 and lands on 30 to 69.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0),
                       x1 = std::min<std::int64_t>(left + frameHeader.width, image.width);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0),
                       y1 = std::min<std::int64_t>(top + frameHeader.height, image.height);
    for (std::int64_t v = y0; v < y1; ++v) {
        const std::int64_t ty = v + showY;
        if (ty < 0 || ty >= image.height)
            continue;
        std::uint16_t* row = image.Row16(static_cast<int>(ty));
        for (std::int64_t u = x0; u < x1; ++u) {
            const std::int64_t tx = u + showX;
            if (tx < 0 || tx >= image.width || !Shows(u, v, left, top))
                continue;
            // Shows has already checked that (u, v) lies inside the picture, whose rows are
            // frameHeader.width one-byte palette indices.
            const std::uint8_t index = picture->pixels[v * picture->frameHeader.width + u];
            row[tx] = PaletteColour(picture->palette, index);
        }
    }
}

bool SceneCutout::HitCutout(std::int64_t px, std::int64_t py) {
    // Undoes the displacement that drawing adds: with showX = 30, a point at 70 tests the pixel at
    // u = 40.
    return picture->Loaded() && Shows(px - showX, py - showY, Left(), Top());
}

}  // namespace tolvi
