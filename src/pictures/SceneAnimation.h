// Animation elements: a sequence of pictures read from the archive's data area one frame at a time,
// advanced by a step under one of five cycle modes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/SceneElement.h"

namespace tolvi {

class SceneAnimation : public SceneElement {
public:
    // Takes the frame count from the directory entry of its name.
    SceneAnimation(SceneElements* owner, const char* entryName);

    // Adds Next, Step, Faze, Cicl and FGet to the commands of every element.
    std::int32_t Command(std::uint32_t code, std::int32_t value) override;
    // Frees every frame read, then gives the entry back.
    void Unload() override;
    // Reads the entry's frame table and the current frame; stays unloaded when either fails.
    void Load() override;

    // Reads the entry and its frame table once per load; false when the entry is missing or its
    // table runs past the entry's end.
    virtual bool PrepareFrames();
    // Reads frame `index` (limited to the frames there are) unless it is read already; false when it
    // cannot be read or does not hold a whole picture.
    virtual bool LoadFrame(std::int32_t index);
    // Shows frame `index`, limited to the frames there are; nothing while unloaded, for the current
    // frame, or when the frame cannot be read (the previous one stays).
    virtual void SetFrame(std::int32_t index);
    // Moves on by `step` as cycleMode says: 0 stop at the end, 1 loop, 2 back and forth, 4 walk on
    // (after the last frame go on from frame 1, displaced so frame 0 stands where the last stood),
    // 3 and others: no limit but SetFrame's.
    virtual void Advance();

    // One frame: its data once read, and where its picture lies in it.
    struct FrameSlot {
        std::unique_ptr<std::uint8_t[]> buffer;
        PictureView picture;
        std::uint32_t state = 0;  // _OK_ once read
    };

    std::vector<FrameSlot> frameSlots;  // one per frame while prepared, else empty
    std::int32_t step = 1;
    std::int32_t cycleMode = 0;
    const std::uint8_t* frameRecords = nullptr;  // 12 bytes per frame inside the entry's data
    std::int32_t currentFrame = 0;
    std::int32_t frameCount = 0;

protected:
    // Takes the entry's data (one reference) unless it is held already; false when it cannot be read.
    bool AcquireData();
    // Reads the frame count at byte 8 and takes the frame table at `recordsAt`; false when the
    // table does not fit in the entry.
    bool TakeFrameTable(std::uint64_t recordsAt);
    std::int32_t Limited(std::int32_t index) const {
        return index < 0 ? 0 : (index >= frameCount ? frameCount - 1 : index);
    }
};

}  // namespace tolvi
