// The picture track of a video: frame n decoded forward and converted into RGB565 pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/FfmpegInput.h"

struct SwsContext;

namespace tolvi {

class FrameReader {
public:
    FrameReader() = default;
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;
    ~FrameReader();

    // False when the file has no decodable picture track or states no frames or no size.
    bool Open(const std::string& path);
    // See VideoFile::DecodeFrame.
    const std::uint8_t* Decode(std::int32_t index, std::int32_t& rowPitch);

    std::int32_t frameCount = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

private:
    // Whether reaching `index` needs a seek: going back, or skipping ahead past a key frame.
    bool NeedsSeek(std::int64_t index) const;
    void Restart(std::int64_t index);
    bool Convert(const AVFrame* source);

    FfmpegInput input;
    SwsContext* scaler = nullptr;
    AVFrame* pending = nullptr;  // decoded but later than the frame asked for: kept for the next call
    AVFrame* candidate = nullptr;
    bool havePending = false;
    std::int64_t pendingIndex = 0;
    std::int64_t lastDecoded = -1;  // index of the newest frame the decoder gave since the last seek
    std::int64_t shownIndex = -1;  // index of the frame held in pixels; -1 when they hold none
    std::int64_t answered = -1;  // the index last asked for and answered with pixels
    std::vector<std::uint8_t> pixels;
    std::int32_t pitch = 0;
};

}  // namespace tolvi
