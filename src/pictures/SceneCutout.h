// Cut-out elements: part of another picture element shown through a one-bit mask, displaced.
#pragma once

#include <cstdint>

#include "pictures/SceneElement.h"

namespace tolvi {

class SceneCutout : public SceneElement {
public:
    SceneCutout(SceneElements* owner, const char* entryName);
    // Gives the picture element back to the archive.
    ~SceneCutout() override;

    // Unloads the picture element too, then gives the entry back.
    void Unload() override;
    // The display offset; the element offset is not used.
    void SetPosition(std::int32_t newX, std::int32_t newY) override;
    void MoveBy(std::int32_t byX, std::int32_t byY) override;
    // Reads the mask and loads the picture element it names; stays unloaded unless both succeed.
    // A picture element that is itself a cut-out is refused (it has no pixels of its own).
    void Load() override;

    SceneElement* picture = nullptr;  // one reference, from the archive's factory
    std::uint32_t maskRowBytes = 0;  // R
    const std::uint8_t* mask = nullptr;  // R bytes per row, leftmost pixel in the top bit
    std::int32_t showX = 0;
    std::int32_t showY = 0;

private:
    // The pixels of the picture element at (u, v) whose mask bit is 0, written at (u, v) moved by
    // the display offset.
    void DrawCutout(Image& image, std::int64_t left, std::int64_t top);
    // Hits where drawing writes: the point, less the display offset, on a pixel of mask bit 0.
    bool HitCutout(std::int64_t px, std::int64_t py);
    bool Shows(std::int64_t u, std::int64_t v, std::int64_t left, std::int64_t top) const;
};

}  // namespace tolvi
