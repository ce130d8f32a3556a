// The sound output the game sees: buffers of PCM samples played once or looping, and ring buffers for streaming.
#pragma once

#include <cstdint>
#include <memory>

namespace tolvi {

// The wave format of a buffer's bytes, as a RIFF "fmt " chunk gives it. Only PCM (tag 1) with 8-bit
// unsigned or 16-bit signed little-endian samples, one or two interleaved channels, can be played.
struct WaveFormat {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSec = 22050;
    std::uint32_t avgBytesPerSec = 22050;
    std::uint16_t blockAlign = 1;  // bytes per frame: channels x bitsPerSample / 8
    std::uint16_t bitsPerSample = 8;
};

// What a buffer is made of: `bufferBytes` bytes (whole frames; a partial last frame is never played)
// in `format`. The bytes start as silence.
struct SoundBufferDescription {
    std::uint32_t bufferBytes = 0;
    WaveFormat format;
};

// Where a Lock lets the caller write: `first` covers the bytes from the locked offset up to the end of
// the buffer, `second` the rest from the buffer's start when the locked range wraps (else null and 0).
struct LockedRegion {
    std::uint8_t* first = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint8_t* second = nullptr;
    std::uint32_t secondBytes = 0;
};

// One buffer of samples. A whole sound is written once and played from any position; a stream is a
// ring played looping while the caller refills the part behind the play position. Destroying the
// buffer stops it. Positions are byte offsets into the buffer, always at a frame boundary.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    // Lends the `bytes` bytes at `offset` (wrapping at the end) for writing until Unlock; what the
    // region holds is the buffer's current content. False when `offset` is not inside the buffer,
    // `bytes` is 0 or larger than the buffer, or a lock is already held.
    virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, LockedRegion& region) = 0;
    // Makes what was written into the region the buffer's content. False when `region` is not the one
    // the held lock gave.
    virtual bool Unlock(const LockedRegion& region) = 0;

    // Attenuation in hundredths of a decibel: 0 is the samples as they are, -10000 (the lowest) silence.
    // Values outside -10000..0 are clamped.
    virtual void SetVolume(std::int32_t hundredthsOfDecibel) = 0;
    virtual std::int32_t Volume() const = 0;

    // Moves the play position (rounded down to a frame; past the end it goes to the end).
    virtual void SetCurrentPosition(std::uint32_t byteOffset) = 0;
    // The byte offset of the next frame to be heard. A buffer played once to its end stops there and
    // goes back to 0.
    virtual std::uint32_t CurrentPosition() const = 0;

    // Starts playing from the play position: once to the end, or round and round. Playing a buffer
    // that plays already only changes whether it loops.
    virtual void Play(bool looping) = 0;
    // Stops; the play position stays where it is.
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
};

// The open output: every buffer made here is mixed into it while it plays. A buffer may outlive its
// output; it then stays valid and silent.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A new buffer, stopped at position 0, volume 0; null when the description cannot be played (fewer
    // bytes than one frame, a format other than 8/16-bit PCM in one or two channels, a block size that
    // does not match, a rate outside 1000..192000).
    virtual std::unique_ptr<SoundBuffer> CreateSoundBuffer(const SoundBufferDescription& description) = 0;
};

}  // namespace tolvi
