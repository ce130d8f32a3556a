// The still picture element: loading its entry, opaque and transparent drawing, hit tests, commands.
#include "pictures/SceneElement.h"

#include <algorithm>
#include <cstring>

#include "archive/Archive.h"
#include "pictures/SceneElements.h"

namespace tolvi {

// Turns one archive entry into a picture that can be drawn and hit-tested in 16-bit images. Load
// takes a reference to the entry's data, points palette and pixels into it and picks a pair of
// draw and hit routines by the tag the data starts with. Draw, DrawAt and HitTest then go through
// that pair, but only while state says loaded. ReleaseData gives the reference back and clears the
// pointers, so a later Load starts afresh.
SceneElement::SceneElement(SceneElements* owner, const char* entryName)
    : elements(owner), archive(owner != nullptr ? &owner->archive : nullptr) {
    if (archive != nullptr)
        std::memcpy(archiveName, archive->header.name, sizeof archive->header.name);
    // The last byte of name is never written and starts as zero, so an entry name that is too long
    // is cut but still terminated.
    std::strncpy(name, entryName, sizeof name - 1);
}

// Show and Hide call the virtual Load and Unload, so a derived class gets its own versions run
// without overriding this.
std::int32_t SceneElement::Command(std::uint32_t code, std::int32_t value) {
    switch (code) {
    case CommandShow: Load(); return 0;
    case CommandHide: Unload(); return 0;
    case CommandSzPl: zPlace = value; return 0;
    case CommandGzPl: return zPlace;
    default: return 0;
    }
}

// The sums are made in 64 bits, so a point near the 32-bit limit cannot overflow. With px 100 and
// x 5 the left edge is 105, whatever frameHeader holds.
void SceneElement::DrawAt(Image& image, std::int32_t px, std::int32_t py) {
    if (Loaded())
        (this->*drawRoutine)(image, std::int64_t{px} + x, std::int64_t{py} + y);
}

void SceneElement::Draw(Image& image) {
    if (Loaded())
        (this->*drawRoutine)(image, Left(), Top());
}

void SceneElement::Unload() { ReleaseData(); }

// The hit routines measure from Left() and Top(), the place Draw uses; a picture put elsewhere by
// DrawAt is not hit there.
SceneElement* SceneElement::HitTest(std::int32_t px, std::int32_t py) {
    return Loaded() && (this->*hitRoutine)(px, py) ? this : nullptr;
}

void SceneElement::SetPosition(std::int32_t newX, std::int32_t newY) {
    x = newX;
    y = newY;
}

void SceneElement::MoveBy(std::int32_t byX, std::int32_t byY) {
    // Wrapping, so no sequence of moves can overflow.
    x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(byX));
    y = static_cast<std::int32_t>(static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(byY));
}

void SceneElement::Load() {
    if (Loaded() || archive == nullptr)
        return;
    const LoadedEntry entry = archive->LoadEntry(name);
    if (entry.data == nullptr)
        return;
    // Set before the data is parsed, because ReleaseData gives the entry back only when data is
    // not null; the failure path below relies on that.
    data = entry.data;
    dataSize = entry.size;
    PictureView picture;
    if (!ReadPicture({data, dataSize}, picture)) {
        ReleaseData();
        return;
    }
    TakePicture(picture);
    type = archive->EntryType(name);
    const std::uint32_t tag = ReadLe32(data);
    if (tag == EntryTag("gla0")) {
        UseTransparentRoutines();
    } else if (tag == EntryTag("fon0") || tag == EntryTag("fons")) {
        drawRoutine = &SceneElement::DrawOpaque;
        hitRoutine = &SceneElement::HitRectangle;
    } else {
        // An entry with another tag still counts as loaded, but it draws nothing and is never hit.
        UseDefaultRoutines();
    }
    // Set last, since Loaded() is what lets the drawing and hit routines use the pointers.
    state = StateOK;
}

void SceneElement::UseDefaultRoutines() {
    drawRoutine = &SceneElement::DrawNothing;
    hitRoutine = &SceneElement::HitNothing;
}

void SceneElement::UseTransparentRoutines() {
    drawRoutine = &SceneElement::DrawTransparent;
    hitRoutine = &SceneElement::HitPixel;
}

void SceneElement::TakePicture(const PictureView& picture) {
    frameHeader = picture.header;
    palette = picture.palette;
    pixels = picture.pixels;
}

void SceneElement::ReleaseData() {
    // The reference is given back even when others still hold the entry, so a later Load takes a
    // fresh one instead of counting this one twice.
    if (data != nullptr && archive != nullptr)
        archive->ReleaseEntry(name);
    data = nullptr;
    dataSize = 0;
    palette = pixels = nullptr;
    // The routines and frameHeader keep their old values; state 0 is what stops them from being
    // used.
    state = 0;
}

void SceneElement::DrawOpaque(Image& image, std::int64_t left, std::int64_t top) {
    DrawPicture(image, left, top, false);
}

void SceneElement::DrawTransparent(Image& image, std::int64_t left, std::int64_t top) {
    DrawPicture(image, left, top, true);
}

void SceneElement::DrawPicture(Image& image, std::int64_t left, std::int64_t top, bool transparent) {
    if (image.bits == nullptr || image.bitsPerPixel != 16)
        return;
    // Both edges are inclusive, hence the - 1 here and the <= in the loops.
    const std::int64_t right = left + frameHeader.width - 1;
    const std::int64_t bottom = top + frameHeader.height - 1;
    if (left > image.width - 1 || top > image.height - 1 || right < 0 || bottom < 0)
        return;
    const std::int64_t x0 = std::max<std::int64_t>(left, 0), x1 = std::min<std::int64_t>(right, image.width - 1);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0), y1 = std::min<std::int64_t>(bottom, image.height - 1);
    for (std::int64_t v = y0; v <= y1; ++v) {
        // Skips the clipped rows and columns. With left -3 and width 10, right is 6 and x0 is 0,
        // so each row starts at source column 3.
        const std::uint8_t* source = pixels + (v - top) * frameHeader.width + (x0 - left);
        std::uint16_t* target = image.Row16(static_cast<int>(v)) + x0;
        for (std::int64_t u = x0; u <= x1; ++u, ++source, ++target) {
            const std::uint16_t colour = PaletteColour(palette, *source);
            // Transparency goes by the converted colour, not the palette index: every index whose
            // colour comes out as 0 is left undrawn.
            if (!transparent || colour != 0)
                *target = colour;
        }
    }
}

bool SceneElement::HitRectangle(std::int64_t px, std::int64_t py) {
    const std::int64_t left = Left(), top = Top();
    return px >= left && py >= top && px < left + frameHeader.width && py < top + frameHeader.height;
}

bool SceneElement::HitPixel(std::int64_t px, std::int64_t py) {
    if (!HitRectangle(px, py))
        return false;
    const std::uint8_t index = pixels[(py - Top()) * frameHeader.width + (px - Left())];
    // The same test as in transparent drawing, so the pixels that let the background through also
    // let the hit through.
    return PaletteColour(palette, index) != 0;
}

}  // namespace tolvi
