// Scene elements: pictures with their own palette made from archive entries, drawn into images at
// their place and steered by four-character commands. This base class is the still picture.
#pragma once

#include <cstdint>
#include <span>

#include "archive/ArchiveFormat.h"
#include "core/Image.h"
#include "pictures/PictureData.h"
#include "pictures/SceneCodes.h"

namespace tolvi {

class Archive;
class SceneElements;

class SceneElement {
public:
    // Unloaded, at offset (0, 0); `owner`, the registry of the archive the entry is in, may be null
    // (such an element never loads).
    SceneElement(SceneElements* owner, const char* entryName);
    virtual ~SceneElement() = default;
    SceneElement(const SceneElement&) = delete;
    SceneElement& operator=(const SceneElement&) = delete;

    // The commands every element takes: Show, Hide, SzPl, GzPl; anything else gives 0.
    virtual std::int32_t Command(std::uint32_t code, std::int32_t value);
    // Draws with the picture's top-left at (px, py) plus the element offset, wherever its header
    // would put it.
    virtual void DrawAt(Image& image, std::int32_t px, std::int32_t py);
    // Draws at the place the frame header and the element offset give; nothing while unloaded.
    virtual void Draw(Image& image);
    // Gives back what loading read.
    virtual void Unload();
    // This element when the point hits it, else null; never while unloaded.
    virtual SceneElement* HitTest(std::int32_t px, std::int32_t py);
    virtual void SetPosition(std::int32_t newX, std::int32_t newY);
    virtual void MoveBy(std::int32_t byX, std::int32_t byY);
    // Reads the entry and makes the element drawable; stays unloaded when the entry is missing,
    // unreadable or too short for the picture it describes.
    virtual void Load();

    bool Loaded() const { return state == StateOK; }
    // The size of the current picture (0 x 0 while unloaded).
    std::int32_t PictureWidth() const { return Loaded() ? frameHeader.width : 0; }
    std::int32_t PictureHeight() const { return Loaded() ? frameHeader.height : 0; }

    std::uint32_t type = 0;  // the entry's tag, set when the entry is read
    SceneElements* elements = nullptr;  // the registry that made the element; not owned
    Archive* archive = nullptr;  // the registry's archive; not owned
    const std::uint8_t* data = nullptr;  // the entry's data, owned by the archive's cache
    std::uint32_t dataSize = 0;
    std::int32_t x = 0;  // the element's offset, added to the picture's place
    std::int32_t y = 0;
    std::int32_t zPlace = 0;  // kept for SzPl and GzPl
    FrameHeader frameHeader;  // of the current picture
    const std::uint8_t* palette = nullptr;
    const std::uint8_t* pixels = nullptr;
    std::uint32_t state = 0;  // 0, or _OK_ once loaded
    char archiveName[EntryNameSize] = {};
    char name[EntryNameSize] = {};  // the entry name, zero-terminated

protected:
    using DrawRoutine = void (SceneElement::*)(Image& image, std::int64_t left, std::int64_t top);
    using HitRoutine = bool (SceneElement::*)(std::int64_t px, std::int64_t py);

    void DrawNothing(Image&, std::int64_t, std::int64_t) {}
    bool HitNothing(std::int64_t, std::int64_t) { return false; }
    void DrawOpaque(Image& image, std::int64_t left, std::int64_t top);
    void DrawTransparent(Image& image, std::int64_t left, std::int64_t top);
    bool HitRectangle(std::int64_t px, std::int64_t py);
    bool HitPixel(std::int64_t px, std::int64_t py);
    void UseDefaultRoutines();
    void UseTransparentRoutines();
    void TakePicture(const PictureView& picture);
    // Gives the entry back and forgets it; the element is unloaded afterwards.
    void ReleaseData();
    // The picture's top-left from the frame header and the element offset.
    std::int64_t Left() const { return std::int64_t{frameHeader.x} + frameHeader.dx + x; }
    std::int64_t Top() const { return std::int64_t{frameHeader.y} + frameHeader.dy + y; }

    DrawRoutine drawRoutine = &SceneElement::DrawNothing;
    HitRoutine hitRoutine = &SceneElement::HitNothing;

private:
    void DrawPicture(Image& image, std::int64_t left, std::int64_t top, bool transparent);
};

}  // namespace tolvi
