// Tests of the SDL output device: SDL's silent dummy device opens and takes buffers; no device, no output.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/SdlAudio.h"

using namespace tolvi;

namespace {

TEST(SdlAudio, TheDummyDeviceOpensAndMakesBuffers) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioOutput> output = OpenSdlAudio();
    ASSERT_TRUE(output);
    WaveFormat format;
    format.samplesPerSec = 22000;
    format.avgBytesPerSec = 22000;
    std::unique_ptr<SoundBuffer> buffer = output->CreateSoundBuffer({3080, format});
    ASSERT_TRUE(buffer);
    buffer->Play(true);
    EXPECT_FALSE(output->CreateSoundBuffer({0, format}));
    output.reset();
    EXPECT_TRUE(buffer->Playing()) << "a buffer outlives its output";
    // Opening again after closing works: the subsystem is started and stopped with each output.
    EXPECT_TRUE(OpenSdlAudio());
}

TEST(SdlAudio, NoDeviceGivesNoOutput) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(OpenSdlAudio());
}

}  // namespace
