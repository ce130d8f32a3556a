// Tests of the sound system through the fake host's mixer: the device, the join sound, stream buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

namespace {

// Drives the sound system by hand: the tests advance the fake device by mixing frames with Pull,
// so playing time is counted in frames and not by a clock. Each test gets a fresh host and a sound
// system on which StartSound has not been called yet.
class SoundSystemTest : public ::testing::Test {
protected:
    // The next `frames` frames of the fake device (44100 Hz stereo); returns the left channel.
    std::vector<std::int16_t> Pull(int frames) {
        // Two samples a frame, left and right interleaved, so the left channel sits at the even
        // indices.
        std::vector<std::int16_t> out(std::size_t(frames) * 2);
        host.audio.Mix(out.data(), frames);
        std::vector<std::int16_t> left;
        for (int i = 0; i < frames; ++i)
            left.push_back(out[2 * i]);
        return left;
    }

    static int Peak(const std::vector<std::int16_t>& samples) {
        int peak = 0;
        // Widened to int first, so that -32768 gives 32768, which a 16-bit sample cannot hold.
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    // Declared before the sound system, so it is destroyed after it and outlives the buffers made
    // on it.
    FakeHost host;
    SoundSystem sounds;
};

TEST_F(SoundSystemTest, TheJoinSoundIsTheClickPlayedOnceFromItsStart) {
    ASSERT_EQ(sounds.StartSound(host, WindowId::PlayField), 0);
    sounds.LoadJoinSound(159);
    ASSERT_TRUE(sounds.joinSound);
    EXPECT_EQ(Peak(Pull(4410)), 0) << "loading plays nothing";

    sounds.PlayJoinSound();
    const std::vector<std::int16_t> first = Pull(2000);
    EXPECT_GT(Peak(first), 20000) << "a clear knock";
    // 3080 samples at 22000 Hz last 6174 frames at 44100 Hz; the knock dies away within 60 ms.
    Pull(1000);
    // The 2000 and 1000 frames pulled so far reach 3000, about 68 ms, so only the silent tail is
    // left. These 3100 end at frame 6100, 74 short of the end, and the buffer still counts as
    // playing; the next 100 pass 6174 and it stops.
    EXPECT_EQ(Peak(Pull(3100)), 0);
    EXPECT_TRUE(sounds.joinSound->Playing());
    Pull(100);
    EXPECT_FALSE(sounds.joinSound->Playing());

    // Played again while still sounding: it starts over.
    sounds.PlayJoinSound();
    Pull(1000);
    sounds.PlayJoinSound();
    // Equal sample for sample to the first playing: carrying on from frame 1000, or mixing a
    // second copy over the first, would give other samples.
    EXPECT_EQ(Pull(2000), first);
}

TEST_F(SoundSystemTest, WithoutADeviceNothingLoadsAndNothingPlays) {
    host.audioDeviceMissing = true;
    EXPECT_EQ(sounds.StartSound(host, WindowId::PlayField), NoSoundDevice);
    EXPECT_FALSE(sounds.directSound);
    sounds.LoadJoinSound(159);
    EXPECT_FALSE(sounds.joinSound);
    // There is no join sound here, so the call has to return without doing anything.
    sounds.PlayJoinSound();
    std::unique_ptr<SoundBuffer> stream;
    EXPECT_FALSE(sounds.CreateStreamBuffer({1000, WaveFormat{}}, stream));
    EXPECT_FALSE(stream);
}

TEST_F(SoundSystemTest, AMissingOrUnreadableResourceLeavesNoJoinSound) {
    sounds.StartSound(host, WindowId::PlayField);
    sounds.LoadJoinSound(160);
    EXPECT_FALSE(sounds.joinSound);
    sounds.PlayJoinSound();
    EXPECT_EQ(Peak(Pull(100)), 0);
}

TEST_F(SoundSystemTest, StartingAgainReplacesTheDevice) {
    sounds.StartSound(host, WindowId::Main);
    sounds.StartSound(host, WindowId::PlayField);
    EXPECT_EQ(host.audioStarts, 2);
    EXPECT_EQ(sounds.window, WindowId::PlayField);
    EXPECT_TRUE(sounds.directSound);
}

TEST_F(SoundSystemTest, StreamBuffersAreMadeFromTheCallersDescription) {
    sounds.StartSound(host, WindowId::PlayField);
    WaveFormat format;
    format.channels = 2;
    format.bitsPerSample = 16;
    // Bytes in a frame: 2 channels of 2 bytes. At 22050 frames a second that makes the 88200 bytes
    // below.
    format.blockAlign = 4;
    format.samplesPerSec = 22050;
    format.avgBytesPerSec = 88200;
    std::unique_ptr<SoundBuffer> stream;
    ASSERT_TRUE(sounds.CreateStreamBuffer({5 * 88200, format}, stream));
    ASSERT_TRUE(stream);
    LockedRegion region;
    // The buffer holds five seconds, 441000 bytes. A lock of 8 bytes starting 4 before the end
    // wraps round: 4 bytes in the first part, 4 at the buffer's start in the second.
    ASSERT_TRUE(stream->Lock(5 * 88200 - 4, 8, region));
    EXPECT_EQ(region.secondBytes, 4u);
    EXPECT_TRUE(stream->Unlock(region));

    SoundBuffer* kept = stream.get();
    // A sample size that makes creation fail, tried while the pointer still holds the buffer from
    // before.
    format.bitsPerSample = 12;
    EXPECT_FALSE(sounds.CreateStreamBuffer({1000, format}, stream));
    EXPECT_EQ(stream.get(), kept) << "a failed creation leaves the caller's buffer alone";
}

TEST_F(SoundSystemTest, RemovingAllSoundsReleasesTheJoinSound) {
    sounds.StartSound(host, WindowId::PlayField);
    sounds.LoadJoinSound(159);
    sounds.PlayJoinSound();
    sounds.RemoveAllSounds();
    EXPECT_FALSE(sounds.joinSound);
    EXPECT_EQ(Peak(Pull(1000)), 0);
    sounds.PlayJoinSound();
}

TEST(SoundVolume, HundredIsFullAndZeroIsThirtyDecibelsDown) {
    // Attenuation in hundredths of a decibel, linear in the volume at 30 a step: 50 gives (50 -
    // 100) * 30 = -1500.
    const std::pair<int, std::int32_t> cases[] = {{100, 0}, {0, -3000}, {50, -1500}, {99, -30}, {1, -2970}};
    for (const auto& [volume, attenuation] : cases)
        EXPECT_EQ(BufferVolume(volume), attenuation) << volume;
}

// The program's own start and stop with the game's sound system.
class StartupSoundTest : public SoundSystemTest {
protected:
    void SetUp() override { host.SetMessageHandler(HandlerFor(game)); }

    ShellWindow window;
    // Built on the host and the window, so it comes after both. These tests look at the game's own
    // sound system, not at the inherited one.
    Game game{host, window};
};

TEST_F(StartupSoundTest, StartingTheProgramClicksOnceAndStoppingReleasesTheSound) {
    ASSERT_TRUE(Init(game));
    EXPECT_EQ(host.audioStarts, 1);
    ASSERT_TRUE(game.soundSystem.joinSound);
    EXPECT_TRUE(game.soundSystem.joinSound->Playing());
    // 6200 frames run past the sound's 6174, so this one pull holds the knock and also brings the
    // buffer to its end.
    EXPECT_GT(Peak(Pull(6200)), 20000);
    EXPECT_FALSE(game.soundSystem.joinSound->Playing()) << "once, not looping";
    host.Close();
    EXPECT_FALSE(game.soundSystem.joinSound);
}

TEST_F(StartupSoundTest, TheProgramRunsSilentlyWithoutADevice) {
    host.audioDeviceMissing = true;
    ASSERT_TRUE(Init(game));
    EXPECT_FALSE(game.soundSystem.directSound);
    EXPECT_FALSE(game.soundSystem.joinSound);
    EXPECT_TRUE(host.mainWindowShown);
    host.Close();
    EXPECT_TRUE(host.quitPosted);
}

}  // namespace
