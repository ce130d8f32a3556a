// The software mixer: plays every sound buffer it made into one stereo 16-bit stream at the output's rate.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Audio.h"

namespace tolvi {

// Buffers are resampled (linear interpolation) from their own rate to the output rate, scaled by their
// volume and summed with saturation. Mix may run on the audio thread while the buffers are used on
// another: all shared state is under one lock taken by both, and a locked region is a private copy
// until Unlock, so writing into it never races with mixing.
//
// A Mixer is a handle: copies share one set of buffers, so a host can keep one to pull samples from
// while the game owns another.
class Mixer : public AudioOutput {
public:
    // The output runs at `outputRate` frames per second (clamped to 1000..192000).
    explicit Mixer(int outputRate);

    std::unique_ptr<SoundBuffer> CreateSoundBuffer(const SoundBufferDescription& description) override;

    // Writes the next `frames` frames of the mix into `out` (left and right interleaved) and moves
    // every playing buffer on by as much.
    void Mix(std::int16_t* out, int frames);

    int OutputRate() const;

    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace tolvi
