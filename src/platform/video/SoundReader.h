// The first sound track of a video, decoded into PCM as it is read, a short stretch at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Video.h"
#include "platform/video/FfmpegInput.h"

struct SwrContext;

namespace tolvi {

class SoundReader {
public:
    SoundReader() = default;
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;
    ~SoundReader();

    // False when the file has no sound track, no decoder for it, or states no rate or length.
    bool Open(const std::string& path);
    // See VideoFile::ReadSound.
    std::uint32_t Read(std::uint32_t first, std::uint32_t count, std::uint8_t* destination);

    VideoSoundFormat format;
    std::uint32_t length = 0;  // sample frames

private:
    // Puts the decoder where the window can start at or before `first`; false when even the start of
    // the track cannot be reached.
    bool MoveTo(std::uint64_t first);
    // Decodes the next frame of the track onto the end of the window; false at the end or on damage.
    bool DecodeMore();
    std::uint64_t WindowEnd() const { return windowStart + window.size() / format.blockAlign; }

    FfmpegInput input;
    SwrContext* converter = nullptr;
    AVFrame* frame = nullptr;
    std::vector<std::uint8_t> window;  // decoded sample frames from windowStart on
    std::uint64_t windowStart = 0;
    bool positionKnown = true;  // false after a seek until a frame tells where it landed
    bool ended = false;
};

}  // namespace tolvi
