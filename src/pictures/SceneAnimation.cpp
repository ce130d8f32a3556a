// Animation frames read on demand, frame changes, and the cycle modes of Advance.
#include "pictures/SceneAnimation.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "archive/Archive.h"

namespace tolvi {

namespace {

// Plays an animation whose entry holds a table of 12-byte records that locate its frames in the
// archive's data area. Load takes the table and reads the current frame; SetFrame reads other
// frames when they are first shown and hands their pictures to the base element. Frames read stay
// in their slots until Unload, so showing one again reads nothing. Advance works out the next
// index from step and cycleMode and leaves the final limiting to SetFrame.
constexpr std::uint64_t FrameRecordSize = 12;

// 12 bytes come before the records, so a 60-byte entry gives (60 - 12) / 12 = 4 frames. The test
// keeps a shorter size from wrapping below zero.
std::int32_t FrameCountOfSize(std::uint32_t unpackedSize) {
    return unpackedSize < 12 ? 0 : static_cast<std::int32_t>((unpackedSize - 12) / 12);
}

// Positions wrap like the 32-bit registers they were made for, rather than overflowing.
std::int32_t WrappingSum(std::initializer_list<std::int64_t> terms) {
    std::uint32_t sum = 0;
    for (std::int64_t term : terms)
        sum += static_cast<std::uint32_t>(term);
    return static_cast<std::int32_t>(sum);
}

}  // namespace

SceneAnimation::SceneAnimation(SceneElements* owner, const char* entryName) : SceneElement(owner, entryName) {
    if (archive != nullptr)
        frameCount = FrameCountOfSize(archive->EntrySize(entryName));
}

std::int32_t SceneAnimation::Command(std::uint32_t code, std::int32_t value) {
    switch (code) {
    case CommandNext: Advance(); return 0;
    // Works before the first Load with the directory's frame count; after Unload the count is 0
    // and step stays as it was. With 5 frames, -7 gives -2.
    case CommandStep:
        // Truncating remainder: the step keeps the value's sign.
        if (frameCount > 0)
            step = value % frameCount;
        return 0;
    case CommandFaze: SetFrame(value); return 0;
    case CommandCicl: cycleMode = value; return 0;
    case CommandFGet: return currentFrame;
    default: return SceneElement::Command(code, value);
    }
}

bool SceneAnimation::AcquireData() {
    if (data != nullptr)
        return true;
    if (archive == nullptr)
        return false;
    const LoadedEntry entry = archive->LoadEntry(name);
    if (entry.data == nullptr)
        return false;
    data = entry.data;
    dataSize = entry.size;
    return true;
}

bool SceneAnimation::TakeFrameTable(std::uint64_t recordsAt) {
    if (dataSize < 12)
        return false;
    const std::uint32_t count = ReadLe32(data + 8);
    // Computed in 64 bits, so a huge count cannot wrap past the test. With records at 12, 4 frames
    // need 12 + 48 = 60 bytes.
    if (recordsAt + FrameRecordSize * count > dataSize)
        return false;
    frameCount = static_cast<std::int32_t>(count);
    frameRecords = data + recordsAt;
    frameSlots.clear();
    frameSlots.resize(count);
    return true;
}

bool SceneAnimation::PrepareFrames() {
    if (frameRecords != nullptr)
        return true;
    return AcquireData() && TakeFrameTable(12);
}

bool SceneAnimation::LoadFrame(std::int32_t index) {
    // Limited would turn index 0 into -1 for an empty table, so a count of 0 must be refused
    // before a slot is picked.
    if (!PrepareFrames() || frameCount <= 0)
        return false;
    index = Limited(index);
    FrameSlot& slot = frameSlots[static_cast<std::size_t>(index)];
    if (slot.state == StateOK)
        return true;
    const std::uint8_t* record = frameRecords + FrameRecordSize * static_cast<std::uint64_t>(index);
    const std::uint32_t offset = ReadLe32(record), unpacked = ReadLe32(record + 4), stored = ReadLe32(record + 8);
    if (unpacked == 0 || unpacked > MaxBlockSize)
        return false;
    // Frames are kept until Unload, so each slot's buffer is made when the frame is first read.
    if (!slot.buffer)
        slot.buffer.reset(new (std::nothrow) std::uint8_t[unpacked]());
    if (!slot.buffer)
        return false;
    // A failed read leaves the buffer in the slot but not StateOK, so the next call tries again
    // into the same buffer.
    if (archive->stream->ReadBlockAt(archive->header.dataOffset + offset, slot.buffer.get(), unpacked, stored) !=
        unpacked) {
        return false;
    }
    if (!ReadPicture({slot.buffer.get(), unpacked}, slot.picture))
        return false;
    slot.state = StateOK;
    return true;
}

void SceneAnimation::Load() {
    if (Loaded() || !PrepareFrames())
        return;
    // Unload keeps currentFrame, so a reload resumes there, limited in case the table holds fewer
    // frames.
    currentFrame = Limited(currentFrame);
    if (!LoadFrame(currentFrame))
        return;
    TakePicture(frameSlots[static_cast<std::size_t>(currentFrame)].picture);
    UseTransparentRoutines();
    type = EntryTag("ani0");
    state = StateOK;
}

void SceneAnimation::SetFrame(std::int32_t index) {
    if (index == currentFrame || !Loaded())
        return;
    index = Limited(index);
    // Read first, change afterwards: currentFrame moves only on success, which is how Advance
    // knows that SetFrame(0) worked.
    if (!LoadFrame(index))
        return;
    TakePicture(frameSlots[static_cast<std::size_t>(index)].picture);
    currentFrame = index;
}

void SceneAnimation::Advance() {
    // Wide, so no step or frame count read from a damaged entry can overflow.
    std::int64_t n = std::int64_t{currentFrame} + step;
    const std::int64_t f = frameCount;
    switch (cycleMode) {
    case 0:
        // An n equal to f passes this test and is limited to the last frame by SetFrame.
        if (n > f)
            n = f - 1;
        if (n < 0)
            n = 0;
        break;
    case 1:
        if (n >= f)
            n -= f;
        else if (n < 0)
            n = f - n;
        break;
    case 2:
        if (n >= f) {
            // Of 5 frames, 4 + 1 gives 2 * 5 - 5 = 5, which SetFrame limits to 4: the last frame
            // stays for one more step before going back.
            n = 2 * f - n;
            step = -step;
        } else if (n < 0) {
            n = -n;
            step = -step;
        }
        break;
    case 4:
        if (n == f && Loaded() && LoadFrame(frameCount - 1)) {
            // Copied before SetFrame(0) replaces frameHeader with frame 0's. If the last frame has
            // x + dx = 110 and frame 0 has 20, the element moves by 90.
            const FrameHeader last = frameSlots[static_cast<std::size_t>(frameCount - 1)].picture.header;
            SetFrame(0);
            if (currentFrame == 0) {
                MoveBy(WrappingSum({last.x, last.dx, -frameHeader.x, -frameHeader.dx}),
                       WrappingSum({last.y, last.dy, -frameHeader.y, -frameHeader.dy}));
            }
            SetFrame(1);
            return;
        }
        break;
    default: break;
    }
    SetFrame(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX)));
}

void SceneAnimation::Unload() {
    // frameRecords points into the entry's data, so it is dropped before the base class gives that
    // back. Being null, it also makes the next PrepareFrames read the table again.
    frameSlots.clear();
    frameRecords = nullptr;
    frameCount = 0;
    SceneElement::Unload();
}

}  // namespace tolvi
