// A video file backed by FFmpeg: a frame reader for the picture and, when there is one, a sound reader.
#include "platform/video/FfmpegVideo.h"

#include <new>

#include "platform/video/FrameReader.h"
#include "platform/video/SoundReader.h"

extern "C" {
#include <libavutil/log.h>
}

namespace tolvi {

namespace {

class FfmpegVideo : public VideoFile {
public:
    bool Open(const std::string& path) {
        if (!frames.Open(path))
            return false;
        sound.reset(new (std::nothrow) SoundReader);
        if (sound && !sound->Open(path))
            sound.reset();
        return true;
    }

    std::int32_t FrameCount() const override { return frames.frameCount; }
    std::int32_t Width() const override { return frames.width; }
    std::int32_t Height() const override { return frames.height; }
    const std::uint8_t* DecodeFrame(std::int32_t index, std::int32_t& pitch) override {
        return frames.Decode(index, pitch);
    }

    bool HasSound() const override { return sound != nullptr; }
    VideoSoundFormat SoundFormat() const override { return sound ? sound->format : VideoSoundFormat{}; }
    std::uint32_t SoundLength() const override { return sound ? sound->length : 0; }
    std::uint32_t ReadSound(std::uint32_t first, std::uint32_t count, std::uint8_t* destination) override {
        return sound ? sound->Read(first, count, destination) : 0;
    }

private:
    FrameReader frames;
    std::unique_ptr<SoundReader> sound;
};

}  // namespace

std::unique_ptr<VideoFile> OpenFfmpegVideo(const std::string& path) {
    // Damaged files are answered with results; FFmpeg's own complaints would only clutter the terminal.
    av_log_set_level(AV_LOG_QUIET);
    std::unique_ptr<FfmpegVideo> video(new (std::nothrow) FfmpegVideo);
    if (!video || !video->Open(path))
        return nullptr;
    return video;
}

}  // namespace tolvi
