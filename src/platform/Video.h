// A video file as the game sees it: frame count and size, frame n as RGB565 pixels, the first sound track as PCM.
#pragma once

#include <cstdint>

namespace tolvi {

// The PCM form the sound track is delivered in, whatever it is stored as: interleaved sample frames of
// 8-bit unsigned or 16-bit signed little-endian samples, one or two channels, at the track's own rate.
struct VideoSoundFormat {
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;  // bytes per sample frame: channels x bitsPerSample / 8
    std::uint32_t avgBytesPerSec = 0;  // samplesPerSec x blockAlign
};

// An open video. Frames are decoded forward from the last one decoded; the file seeks to a key frame
// only to go back or to skip ahead past one. The sound is decoded as it is read, keeping only a short
// stretch, so memory does not grow with the length of the file.
class VideoFile {
public:
    virtual ~VideoFile() = default;

    // Number of frames the file's header states, and the frame size in pixels; all positive.
    virtual std::int32_t FrameCount() const = 0;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;

    // Frame `index` (0 .. FrameCount - 1) as Width() x Height() RGB565 pixels, rows `pitch` bytes apart,
    // top row first. The pixels belong to the file and stay valid until the next call or its destruction;
    // asking for the frame just given again returns it without decoding. Null when the index is out of
    // range or the frame cannot be decoded (damaged or missing data).
    virtual const std::uint8_t* DecodeFrame(std::int32_t index, std::int32_t& pitch) = 0;

    // Whether the file has a sound track that can be decoded; the rest answer nothing without one.
    virtual bool HasSound() const = 0;
    virtual VideoSoundFormat SoundFormat() const = 0;
    // Length of the sound track in sample frames, as its stream header states it.
    virtual std::uint32_t SoundLength() const = 0;
    // Copies up to `count` sample frames from sample frame `first` into `destination` (room for count x
    // blockAlign bytes). Returns how many were copied: fewer at the end of the track or where its data is
    // damaged.
    virtual std::uint32_t ReadSound(std::uint32_t first, std::uint32_t count, std::uint8_t* destination) = 0;
};

}  // namespace tolvi
