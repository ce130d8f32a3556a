// Opening an AVI file with FFmpeg for one of its tracks: the container, the track's decoder, owned together.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace tolvi {

// One demuxer and one decoder over the first track of a kind; other tracks are discarded unread.
// Each track of a file gets its own input, so the picture and the sound are read independently.
class FfmpegInput {
public:
    FfmpegInput() = default;
    FfmpegInput(const FfmpegInput&) = delete;
    FfmpegInput& operator=(const FfmpegInput&) = delete;
    ~FfmpegInput();

    // False when the file is missing, is not a regular file, is not an AVI file, has no track of that
    // kind, or no decoder for it is installed.
    bool Open(const std::string& path, AVMediaType type);
    AVStream* Stream() const { return format->streams[streamIndex]; }

    enum class Next { Frame, End, Damaged };
    // Decodes the next frame of the track into `frame`: Frame when one came, End after the last,
    // Damaged when the decoder rejected the data.
    Next NextFrame(AVFrame* frame);
    // Moves to the last key frame at or before `timestamp` (in the track's time base) and empties the
    // decoder. False when the container cannot seek there.
    bool Seek(std::int64_t timestamp);

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;

private:
    int fd = -1;  // the file, opened by the game; FFmpeg reads it through io
    AVIOContext* io = nullptr;
    AVPacket* packet = nullptr;
    int streamIndex = -1;
    bool inputEnded = false;
};

}  // namespace tolvi
