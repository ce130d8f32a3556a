// The software mixer and its buffers.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace tolvi {

namespace {

// Mixes sound buffers of differing rates and formats into one 16-bit stereo stream.
// CreateSoundBuffer checks the format and makes a silent Buffer, which enters itself in the list
// held by State, shared by the mixer's copies and its buffers. Sound data goes in through Lock and
// Unlock; Play, Stop and the setters change fields that the next Mix reads. Mix walks the list
// under State's mutex, lets playing buffers add themselves to 32-bit sums, then clamps the sums
// into the output.
constexpr int MinRate = 1000;
constexpr int MaxRate = 192000;
constexpr std::int32_t MinVolume = -10000;
// Larger buffers are refused rather than risking an allocation the system cannot back.
constexpr std::uint32_t MaxBufferBytes = 1u << 28;

std::unique_ptr<std::uint8_t[]> AllocateBytes(std::uint32_t n) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n]);
}

// Q16 gain of an attenuation; the lowest attenuation is silence, as sound devices treat it.
std::int32_t GainOf(std::int32_t hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= MinVolume)
        return 0;
    // Full volume, 0, gives 65536, which is 1.0 in Q16; -600 gives 10^-0.3, about 0.501, so 32846.
    return static_cast<std::int32_t>(std::lround(65536.0 * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}

template <int Bits>
std::int32_t SampleAt(const std::uint8_t* p) {
    // Both widths land on the 16-bit scale: an 8-bit 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if constexpr (Bits == 8)
        return (std::int32_t(p[0]) - 128) * 256;
    else
        return static_cast<std::int16_t>(std::uint16_t(p[0] | (p[1] << 8)));
}

}  // namespace

struct Mixer::State {
    class Buffer;

    explicit State(int rate) : outputRate(rate) {}

    std::mutex lock;
    const int outputRate;
    std::vector<Buffer*> buffers;  // every live buffer, playing or not
    std::vector<std::int32_t> sum;  // the mix before saturation, two values a frame
};

class Mixer::State::Buffer : public SoundBuffer {
public:
    // Members are set in the order they are declared below, state first, so step can read its rate
    // although owner has been moved from. 22050 Hz into a 44100 Hz output gives a step of 0.5,
    // stored as 0x80000000.
    Buffer(std::shared_ptr<State> owner, const WaveFormat& waveFormat, std::unique_ptr<std::uint8_t[]> data,
           std::uint32_t byteCount)
        : state(std::move(owner)),
          format(waveFormat),
          size(byteCount),
          frames(byteCount / waveFormat.blockAlign),
          step((std::uint64_t(waveFormat.samplesPerSec) << 32) / std::uint64_t(state->outputRate)),
          bytes(std::move(data)) {
        std::lock_guard guard(state->lock);
        state->buffers.push_back(this);
    }

    ~Buffer() override {
        // Taking the lock waits for a running Mix, which would otherwise go on reading a buffer
        // being destroyed.
        std::lock_guard guard(state->lock);
        state->buffers.erase(std::find(state->buffers.begin(), state->buffers.end(), this));
    }

    // A range running past the end wraps to the start: with size 1000, offset 900 and count 300,
    // the first part is 100 bytes from 900 and the second 200 bytes from 0. Both lie back to back
    // in staging, filled with the current sound, so bytes the caller leaves alone are written back
    // unchanged.
    bool Lock(std::uint32_t offset, std::uint32_t count, LockedRegion& region) override {
        if (locked || offset >= size || count == 0 || count > size)
            return false;
        if (!staging && !(staging = AllocateBytes(size)))
            return false;
        const std::uint32_t first = std::min(count, size - offset);
        // Only this thread writes the bytes, so copying them out needs no lock.
        std::memcpy(staging.get(), bytes.get() + offset, first);
        std::memcpy(staging.get() + first, bytes.get(), count - first);
        region = {staging.get(), first, count > first ? staging.get() + first : nullptr, count - first};
        locked = true;
        lockOffset = offset;
        lockBytes = count;
        return true;
    }

    // Copies both parts back under one hold of the lock, so a mix hears either the old bytes or
    // the new. A region that differs from the open one in start or lengths is refused, and the
    // buffer then stays locked.
    bool Unlock(const LockedRegion& region) override {
        const std::uint32_t first = std::min(lockBytes, size - lockOffset);
        if (!locked || region.first != staging.get() || region.firstBytes != first ||
            region.secondBytes != lockBytes - first)
            return false;
        std::lock_guard guard(state->lock);
        std::memcpy(bytes.get() + lockOffset, staging.get(), first);
        std::memcpy(bytes.get(), staging.get() + first, lockBytes - first);
        locked = false;
        return true;
    }

    void SetVolume(std::int32_t hundredthsOfDecibel) override {
        // Capping at 0 keeps gain at or below 65536, which MixFrames needs: -32768 x 65536 is
        // exactly the smallest 32-bit value.
        const std::int32_t clamped = std::clamp(hundredthsOfDecibel, MinVolume, std::int32_t(0));
        std::lock_guard guard(state->lock);
        volume = clamped;
        gain = GainOf(clamped);
    }

    std::int32_t Volume() const override {
        std::lock_guard guard(state->lock);
        return volume;
    }

    void SetCurrentPosition(std::uint32_t byteOffset) override {
        // Rounds down to a whole frame: byte 10 of 16-bit stereo becomes frame 2. An offset past
        // the end becomes the end itself.
        const std::uint64_t frame = std::min(byteOffset / format.blockAlign, frames);
        std::lock_guard guard(state->lock);
        position = frame << 32;
    }

    std::uint32_t CurrentPosition() const override {
        std::lock_guard guard(state->lock);
        return static_cast<std::uint32_t>(position >> 32) * format.blockAlign;
    }

    // The position is left alone, so sound goes on from where it was stopped or set; a call during
    // play changes only the looping.
    void Play(bool loop) override {
        std::lock_guard guard(state->lock);
        playing = true;
        looping = loop;
    }

    void Stop() override {
        std::lock_guard guard(state->lock);
        playing = false;
    }

    bool Playing() const override {
        std::lock_guard guard(state->lock);
        return playing;
    }

    // Adds `count` frames of this buffer into `mix`; runs under the state's lock.
    void MixInto(std::int32_t* mix, int count) {
        if (format.bitsPerSample == 8)
            format.channels == 1 ? MixFrames<8, 1>(mix, count) : MixFrames<8, 2>(mix, count);
        else
            format.channels == 1 ? MixFrames<16, 1>(mix, count) : MixFrames<16, 2>(mix, count);
    }

    // Read directly by Mix, which already holds the lock; Playing would try to take the same
    // non-recursive mutex again.
    bool playing = false;

private:
    template <int Bits, int Channels>
    void MixFrames(std::int32_t* mix, int count) {
        constexpr int frameBytes = Bits / 8 * Channels;
        constexpr int rightOffset = Channels == 2 ? Bits / 8 : 0;
        // Never zero, since CreateSoundBuffer refuses less than one frame, so the remainders below
        // are defined.
        const std::uint64_t end = std::uint64_t(frames) << 32;
        const std::uint8_t* data = bytes.get();
        std::uint64_t at = position;
        for (int i = 0; i < count; ++i) {
            if (at >= end) {
                if (!looping)
                    break;
                at %= end;
            }
            const std::uint32_t index = static_cast<std::uint32_t>(at >> 32);
            // The frame after the last is the first when looping; a sound played once holds its last.
            const std::uint32_t next = index + 1 < frames ? index + 1 : (looping ? 0 : index);
            // The top 15 bits of the fraction, not 16: two samples can differ by 65535, and 65535
            // x 32767 still fits a signed 32-bit product. Halfway from 1000 to 2000 the fraction
            // is 16384 and the result 1500.
            const std::int32_t fraction = static_cast<std::int32_t>((at >> 17) & 0x7FFF);
            const std::uint8_t* a = data + std::size_t(index) * frameBytes;
            const std::uint8_t* b = data + std::size_t(next) * frameBytes;
            const std::int32_t left0 = SampleAt<Bits>(a), right0 = SampleAt<Bits>(a + rightOffset);
            const std::int32_t left = left0 + (((SampleAt<Bits>(b) - left0) * fraction) >> 15);
            const std::int32_t right = right0 + (((SampleAt<Bits>(b + rightOffset) - right0) * fraction) >> 15);
            mix[2 * i] += (left * gain) >> 16;
            mix[2 * i + 1] += (right * gain) >> 16;
            at += step;
        }
        // Tested again after the loop, so a sound ending exactly with this block stops now rather
        // than in the next.
        if (at >= end) {
            if (looping) {
                at %= end;
            } else {
                // Played to the end: stopped and back at the start, ready to be played again.
                playing = false;
                at = 0;
            }
        }
        position = at;
    }

    const std::shared_ptr<State> state;
    const WaveFormat format;
    const std::uint32_t size;
    const std::uint32_t frames;
    const std::uint64_t step;  // source frames per output frame, 32.32
    const std::unique_ptr<std::uint8_t[]> bytes;  // written under the lock, read by the mixer under it

    // Under the state's lock.
    std::uint64_t position = 0;  // in frames, 32.32
    bool looping = false;
    std::int32_t volume = 0;
    std::int32_t gain = 65536;

    // Used by the owning thread only.
    std::unique_ptr<std::uint8_t[]> staging;
    bool locked = false;
    std::uint32_t lockOffset = 0;
    std::uint32_t lockBytes = 0;
};

Mixer::Mixer(int outputRate) : state(std::make_shared<State>(std::clamp(outputRate, MinRate, MaxRate))) {}

int Mixer::OutputRate() const { return state->outputRate; }

std::unique_ptr<SoundBuffer> Mixer::CreateSoundBuffer(const SoundBufferDescription& description) {
    const WaveFormat& f = description.format;
    // blockAlign must agree with channels and bits (4 for 16-bit stereo), since the frame count
    // divides by it while MixFrames works out its own frame size.
    const bool playable =
        f.formatTag == 1 && (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
        f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= MinRate && f.samplesPerSec <= MaxRate;
    if (!playable || description.bufferBytes < f.blockAlign || description.bufferBytes > MaxBufferBytes)
        return nullptr;
    std::unique_ptr<std::uint8_t[]> bytes = AllocateBytes(description.bufferBytes);
    if (!bytes)
        return nullptr;
    // Silence: the middle value for unsigned 8-bit samples, zero for signed 16-bit ones.
    std::memset(bytes.get(), f.bitsPerSample == 8 ? 0x80 : 0, description.bufferBytes);
    return std::make_unique<State::Buffer>(state, f, std::move(bytes), description.bufferBytes);
}

void Mixer::Mix(std::int16_t* out, int frames) {
    if (frames <= 0)
        return;
    std::lock_guard guard(state->lock);
    state->sum.assign(std::size_t(frames) * 2, 0);
    for (State::Buffer* buffer : state->buffers)
        if (buffer->playing)
            buffer->MixInto(state->sum.data(), frames);
    // Clamped only once everything is added: 30000 + 10000 - 15000 comes out as 25000, not cut at
    // 32767 on the way.
    for (std::size_t i = 0; i < state->sum.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(state->sum[i], -32768, 32767));
}

}  // namespace tolvi
