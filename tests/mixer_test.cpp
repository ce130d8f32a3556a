// Tests of the software mixer: playing once and looping, positions, volume, formats, resampling, locks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace tolvi;

namespace {

// Drives the mixer without a sound device: a test makes buffers, fills them through a lock, starts
// them and pulls frames out of Mix to compare with literal samples. Pulling is what moves time on,
// so positions and playing states are read between pulls and the order of those pulls matters.
// MonoBuffer uses the mixer's own rate, so samples come out unresampled and can be checked
// exactly, while PullLeft also proves that both sides agree. The RingBuffer tests share a looping
// buffer of eight frames whose sample values are their own frame numbers.
WaveFormat Format(int channels, int bits, int rate) {
    WaveFormat f;
    f.channels = static_cast<std::uint16_t>(channels);
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    f.samplesPerSec = static_cast<std::uint32_t>(rate);
    // One block is a frame over all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
    // Tests that need a bad format change a field after this.
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    return f;
}

// Writes raw bytes over the whole buffer through a lock, as the game does.
void Fill(SoundBuffer& buffer, const std::vector<std::uint8_t>& bytes) {
    LockedRegion region;
    // A failed ASSERT leaves this helper but not the test that called it, and it needs a function
    // returning void.
    ASSERT_TRUE(buffer.Lock(0, static_cast<std::uint32_t>(bytes.size()), region));
    // A lock from offset 0 cannot wrap, so one copy into the first part covers the whole buffer.
    ASSERT_EQ(region.firstBytes, bytes.size());
    std::memcpy(region.first, bytes.data(), bytes.size());
    ASSERT_TRUE(buffer.Unlock(region));
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples) {
        // Low byte first, as PCM is laid out: -200 is 0xFF38 and becomes 38 FF. The mask after the
        // shift drops the sign bits.
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

// A 16-bit mono buffer at the mixer's own rate holding `samples`.
std::unique_ptr<SoundBuffer> MonoBuffer(Mixer& mixer, const std::vector<std::int16_t>& samples) {
    // The size is in bytes, two for each 16-bit sample.
    auto buffer =
        mixer.CreateSoundBuffer({static_cast<std::uint32_t>(samples.size() * 2), Format(1, 16, mixer.OutputRate())});
    // A refused buffer is passed on as null for the test to check.
    if (buffer)
        Fill(*buffer, Pcm16(samples));
    return buffer;
}

// The left channel of the next `frames` frames (tests check right separately where it differs).
std::vector<std::int16_t> PullLeft(Mixer& mixer, int frames) {
    // The odd filler value makes a frame that Mix did not write, or only added to, show up instead
    // of passing for silence.
    std::vector<std::int16_t> out(std::size_t(frames) * 2, 12345);
    mixer.Mix(out.data(), frames);
    std::vector<std::int16_t> left;
    for (int i = 0; i < frames; ++i) {
        // Frames are interleaved, so frame i sits at 2 * i and 2 * i + 1.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono is the same on both sides, frame " << i;
        left.push_back(out[2 * i]);
    }
    return left;
}

using Samples = std::vector<std::int16_t>;

TEST(Mixer, PlayedOnceItSoundsOnceThenStopsBackAtTheStart) {
    Mixer mixer(8000);
    auto buffer = MonoBuffer(mixer, {100, -200, 300, -400});
    ASSERT_TRUE(buffer);
    // Pulling from a stopped buffer must not move it either, or the first samples below would be
    // missing.
    EXPECT_EQ(PullLeft(mixer, 2), (Samples{0, 0})) << "a new buffer is stopped";
    buffer->Play(false);
    EXPECT_TRUE(buffer->Playing());
    EXPECT_EQ(PullLeft(mixer, 3), (Samples{100, -200, 300}));
    // Positions are in bytes: 3 frames of 2 bytes.
    EXPECT_EQ(buffer->CurrentPosition(), 6u);
    // One frame is left, so the end falls inside this pull; the rest is silence, and the buffer
    // stops and rewinds by itself.
    EXPECT_EQ(PullLeft(mixer, 3), (Samples{-400, 0, 0}));
    EXPECT_FALSE(buffer->Playing());
    EXPECT_EQ(buffer->CurrentPosition(), 0u);
    buffer->Play(false);
    EXPECT_EQ(PullLeft(mixer, 5), (Samples{100, -200, 300, -400, 0})) << "played again from the start";
}

TEST(Mixer, LoopingGoesRoundUntilStoppedAndResumesWhereItStood) {
    Mixer mixer(8000);
    auto buffer = MonoBuffer(mixer, {1, 2, 3});
    buffer->Play(true);
    EXPECT_EQ(PullLeft(mixer, 7), (Samples{1, 2, 3, 1, 2, 3, 1}));
    // 7 frames round a loop of 3 leave the buffer at frame 1, which is byte 2.
    EXPECT_EQ(buffer->CurrentPosition(), 2u);
    buffer->Stop();
    EXPECT_FALSE(buffer->Playing());
    EXPECT_EQ(PullLeft(mixer, 2), (Samples{0, 0}));
    EXPECT_EQ(buffer->CurrentPosition(), 2u) << "stopping keeps the position";
    buffer->Play(true);
    // Picks up at frame 1, goes round once and stands at frame 1 again for the next step.
    EXPECT_EQ(PullLeft(mixer, 3), (Samples{2, 3, 1}));
    buffer->Play(false);  // still playing: only the looping changes
    EXPECT_EQ(PullLeft(mixer, 4), (Samples{2, 3, 0, 0}));
}

TEST(Mixer, SettingThePositionRewindsOrSkips) {
    Mixer mixer(8000);
    auto buffer = MonoBuffer(mixer, {10, 20, 30, 40, 50});
    buffer->SetCurrentPosition(5);  // inside frame 2: rounded down to it
    EXPECT_EQ(buffer->CurrentPosition(), 4u);
    buffer->Play(false);
    EXPECT_EQ(PullLeft(mixer, 2), (Samples{30, 40}));
    // Frame 4 would have come next, so hearing 10 and 20 shows that the move takes effect at once.
    buffer->SetCurrentPosition(0);
    EXPECT_EQ(PullLeft(mixer, 2), (Samples{10, 20})) << "rewound while playing";
    buffer->SetCurrentPosition(1000);  // past the end: at the end, so a sound played once is over
    EXPECT_EQ(PullLeft(mixer, 2), (Samples{0, 0}));
    EXPECT_FALSE(buffer->Playing());
}

TEST(Mixer, VolumeIsAnAttenuationInHundredthsOfADecibel) {
    struct Case {
        std::int32_t set;
        // What Volume gives back: the setting held within -10000 to 0, so 500 becomes 0 and -20000
        // becomes -10000.
        std::int32_t kept;
        // The gain is 10 to the power of volume / 2000: -600 gives 10^-0.3, about 0.501.
        double factor;
    };
    const Case cases[] = {
        {0, 0, 1.0},           {-600, -600, std::pow(10.0, -0.3)},
        {-2000, -2000, 0.1},   {-3000, -3000, std::pow(10.0, -1.5)},
        {500, 0, 1.0},         {-10000, -10000, 0.0},
        {-20000, -10000, 0.0},
    };
    for (const Case& c : cases) {
        Mixer mixer(8000);
        auto buffer = MonoBuffer(mixer, {20000, -20000});
        EXPECT_EQ(buffer->Volume(), 0);
        buffer->SetVolume(c.set);
        EXPECT_EQ(buffer->Volume(), c.kept) << c.set;
        buffer->Play(false);
        const Samples got = PullLeft(mixer, 2);
        // The margin of 2 leaves room for rounding: at -600 the exact product is about 10023.7.
        EXPECT_NEAR(got[0], 20000 * c.factor, 2) << c.set;
        EXPECT_NEAR(got[1], -20000 * c.factor, 2) << c.set;
    }
}

TEST(Mixer, EveryFormatReachesTheRightChannels) {
    struct Case {
        const char* what;
        int channels, bits;
        std::vector<std::uint8_t> bytes;
        // 8-bit samples are unsigned around 0x80, so 0xFF is (255 - 128) * 256 = 32512 and 0x00 is
        // -32768. Mono frames are expected twice, once for each side.
        std::vector<std::int16_t> expected;  // left, right per frame
    };
    const Case cases[] = {
        {"8-bit mono", 1, 8, {0x80, 0xFF, 0x00}, {0, 0, 127 * 256, 127 * 256, -32768, -32768}},
        {"8-bit stereo", 2, 8, {0x90, 0x70, 0x80, 0x81}, {16 * 256, -16 * 256, 0, 256}},
        {"16-bit stereo", 2, 16, {0x34, 0x12, 0xCC, 0xED, 0x00, 0x80, 0xFF, 0x7F}, {0x1234, -0x1234, -32768, 32767}},
    };
    for (const Case& c : cases) {
        // The mixer runs at the buffers' rate, so no interpolation can blur the conversion being
        // checked.
        Mixer mixer(11025);
        auto buffer =
            mixer.CreateSoundBuffer({static_cast<std::uint32_t>(c.bytes.size()), Format(c.channels, c.bits, 11025)});
        ASSERT_TRUE(buffer) << c.what;
        Fill(*buffer, c.bytes);
        buffer->Play(false);
        std::vector<std::int16_t> out(c.expected.size());
        // Mix counts frames, and the expected list holds two samples for each of them.
        mixer.Mix(out.data(), static_cast<int>(out.size() / 2));
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// Silence is 0x80 in 8-bit samples but 0 in 16-bit ones; an 8-bit buffer filled with zeros would
// sound at -32768. Six frames take both loops, of 4 and 2 frames, past their ends.
TEST(Mixer, NewBuffersHoldSilenceInTheirOwnFormat) {
    Mixer mixer(8000);
    auto eight = mixer.CreateSoundBuffer({4, Format(1, 8, 8000)});
    auto sixteen = mixer.CreateSoundBuffer({8, Format(2, 16, 8000)});
    eight->Play(true);
    sixteen->Play(true);
    EXPECT_EQ(PullLeft(mixer, 6), (Samples{0, 0, 0, 0, 0, 0}));
}

TEST(Mixer, ResamplesToTheOutputRateByInterpolation) {
    {
        // Half the output rate: every source frame lasts two output frames, with the midpoint between.
        Mixer mixer(44100);
        auto buffer = mixer.CreateSoundBuffer({8, Format(1, 16, 22050)});
        Fill(*buffer, Pcm16({0, 1000, 2000, -2000}));
        buffer->Play(false);
        // The source moves half a frame per output frame: between 2000 and -2000 comes 0. The last
        // frame has no successor, so it is held for its second half before the silence.
        EXPECT_EQ(PullLeft(mixer, 10), (Samples{0, 500, 1000, 1500, 2000, 0, -2000, -2000, 0, 0}));
        EXPECT_FALSE(buffer->Playing());
    }
    {
        // Looping interpolates from the last frame back towards the first.
        Mixer mixer(44100);
        auto buffer = mixer.CreateSoundBuffer({4, Format(1, 16, 22050)});
        Fill(*buffer, Pcm16({0, 1000}));
        buffer->Play(true);
        // After 1000 comes 500, halfway to the first frame's 0, so the loop has no step at its
        // seam.
        EXPECT_EQ(PullLeft(mixer, 6), (Samples{0, 500, 1000, 500, 0, 500}));
    }
    {
        // Twice the output rate: every other source frame; the position runs twice as fast.
        Mixer mixer(22050);
        auto buffer = mixer.CreateSoundBuffer({12, Format(1, 16, 44100)});
        Fill(*buffer, Pcm16({10, 20, 30, 40, 50, 60}));
        buffer->Play(true);
        EXPECT_EQ(PullLeft(mixer, 2), (Samples{10, 30}));
        // Two output frames used up four source frames of 2 bytes.
        EXPECT_EQ(buffer->CurrentPosition(), 8u);
        // Source frame 4, then frame 6, which wraps to 0.
        EXPECT_EQ(PullLeft(mixer, 2), (Samples{50, 10}));
    }
    {
        // An uneven ratio keeps time over a long run: 22000 source frames a second at 44100.
        Mixer mixer(44100);
        // Three seconds of source, so one second of mixing cannot wrap and the position can be
        // read as elapsed frames.
        auto buffer = mixer.CreateSoundBuffer({2 * 22000 * 3, Format(1, 16, 22000)});
        buffer->Play(true);
        std::vector<std::int16_t> out(2 * 44100);
        mixer.Mix(out.data(), 44100);
        // Halving turns bytes into frames. A rounding error in the step would add up over 44100
        // frames, and it may come to one source frame at most.
        EXPECT_NEAR(buffer->CurrentPosition() / 2.0, 22000.0, 1.0);
    }
}

TEST(Mixer, SumsEveryPlayingBufferAndSaturates) {
    Mixer mixer(8000);
    auto a = MonoBuffer(mixer, {30000, -30000, 100});
    auto b = MonoBuffer(mixer, {30000, -30000, 200});
    auto quiet = MonoBuffer(mixer, {5, 5, 5});
    a->Play(false);
    b->Play(false);
    // 60000 is held at 32767 and -60000 at -32768 instead of wrapping round, while 100 + 200
    // passes unchanged.
    EXPECT_EQ(PullLeft(mixer, 3), (Samples{32767, -32768, 300}));
    a->Play(false);
    quiet->Play(false);
    b.reset();  // a destroyed buffer is no longer heard
    EXPECT_EQ(PullLeft(mixer, 3), (Samples{30005, -29995, 105}));
}

TEST(Mixer, RefusesFormatsItCannotPlay) {
    struct Case {
        const char* what;
        std::uint32_t bytes;
        WaveFormat format;
    };
    // Changing one field of a good format leaves that field as the reason for the refusal.
    WaveFormat adpcm = Format(1, 16, 22050);
    adpcm.formatTag = 2;
    WaveFormat wrongBlock = Format(2, 16, 22050);
    // Two 16-bit channels need 4 bytes.
    wrongBlock.blockAlign = 2;
    const Case cases[] = {
        {"not PCM", 100, adpcm},
        {"three channels", 96, Format(3, 16, 22050)},
        {"24-bit", 96, Format(1, 24, 22050)},
        {"block size not channels x bytes", 100, wrongBlock},
        {"rate 0", 100, Format(1, 16, 0)},
        {"rate too high", 100, Format(1, 16, 400000)},
        {"no bytes", 0, Format(1, 8, 22050)},
        {"less than one frame", 3, Format(2, 16, 22050)},
        {"too large to hold", 0xFFFFFFF0u, Format(2, 16, 22050)},
    };
    Mixer mixer(44100);
    for (const Case& c : cases)
        EXPECT_FALSE(mixer.CreateSoundBuffer({c.bytes, c.format})) << c.what;
    // 5 bytes are one frame of 4 and one byte over.
    EXPECT_TRUE(mixer.CreateSoundBuffer({5, Format(2, 16, 22050)})) << "a partial last frame is kept but not played";
}

// A stream: a ring buffer of 8 frames of 16-bit mono played looping while the caller refills it.
class RingBuffer : public ::testing::Test {
protected:
    // Declared before the ring, whose initializer already uses it.
    Mixer mixer{8000};
    std::unique_ptr<SoundBuffer> ring = MonoBuffer(mixer, {0, 1, 2, 3, 4, 5, 6, 7});
};

TEST_F(RingBuffer, ALockAcrossTheEndComesInTwoParts) {
    LockedRegion region;
    ASSERT_TRUE(ring->Lock(12, 8, region));  // frames 6, 7 then 0, 1
    EXPECT_EQ(region.firstBytes, 4u);
    EXPECT_EQ(region.secondBytes, 4u);
    ASSERT_NE(region.second, nullptr);
    // The low byte comes first, so small samples can be read from one byte; frame 1 starts at byte
    // 2 of the second part.
    EXPECT_EQ(region.first[0], 6) << "the region holds the buffer's content";
    EXPECT_EQ(region.second[0], 0);
    EXPECT_EQ(region.second[2], 1);
    const std::vector<std::uint8_t> tail = Pcm16({60, 70}), head = Pcm16({100, 110});
    std::memcpy(region.first, tail.data(), 4);
    // 4 bytes reach from offset 12 to the end at 16, so the other 4 go to the start.
    std::memcpy(region.second, head.data(), 4);
    ASSERT_TRUE(ring->Unlock(region));
    ring->Play(true);
    EXPECT_EQ(PullLeft(mixer, 10), (Samples{100, 110, 2, 3, 4, 5, 60, 70, 100, 110}));

    // The same region is used again, so the second part of the earlier lock has to be cleared.
    ASSERT_TRUE(ring->Lock(4, 8, region));
    EXPECT_EQ(region.firstBytes, 8u) << "no wrap: one part";
    EXPECT_EQ(region.second, nullptr);
    EXPECT_EQ(region.secondBytes, 0u);
    EXPECT_TRUE(ring->Unlock(region));
}

TEST_F(RingBuffer, WritesReachTheMixOnlyAtUnlock) {
    ring->Play(true);
    LockedRegion region;
    ASSERT_TRUE(ring->Lock(0, 16, region));
    std::memset(region.first, 0, 16);
    // The old samples still sound while the lock is held.
    EXPECT_EQ(PullLeft(mixer, 4), (Samples{0, 1, 2, 3}));
    ASSERT_TRUE(ring->Unlock(region));
    // Playback stands at frame 4, which held 4 to 7 before the unlock.
    EXPECT_EQ(PullLeft(mixer, 4), (Samples{0, 0, 0, 0}));
}

TEST_F(RingBuffer, RefusesLocksOutsideTheBufferAndMismatchedUnlocks) {
    LockedRegion region;
    EXPECT_FALSE(ring->Lock(16, 2, region)) << "offset at the end";
    EXPECT_FALSE(ring->Lock(0, 0, region)) << "nothing";
    EXPECT_FALSE(ring->Lock(0, 18, region)) << "more than the buffer";
    EXPECT_FALSE(ring->Unlock(region)) << "nothing locked";
    ASSERT_TRUE(ring->Lock(14, 16, region));  // the whole ring, starting at its last frame
    EXPECT_EQ(region.firstBytes + region.secondBytes, 16u);
    LockedRegion other;
    EXPECT_FALSE(ring->Lock(0, 2, other)) << "one lock at a time";
    // The pointers still match and one count does not, which is enough to refuse it.
    LockedRegion shorter = region;
    shorter.secondBytes -= 2;
    EXPECT_FALSE(ring->Unlock(shorter));
    // The refused unlock left the lock in place, so the right region still ends it.
    EXPECT_TRUE(ring->Unlock(region));
    EXPECT_FALSE(ring->Unlock(region)) << "already unlocked";
}

TEST_F(RingBuffer, ThePlayPositionWrapsAtTheEnd) {
    ring->Play(true);
    // Room for the longest pull below, 13 stereo frames.
    std::vector<std::int16_t> out(2 * 13);
    mixer.Mix(out.data(), 5);
    EXPECT_EQ(ring->CurrentPosition(), 10u);
    mixer.Mix(out.data(), 3);
    EXPECT_EQ(ring->CurrentPosition(), 0u) << "exactly round: back at 0, never at the size";
    mixer.Mix(out.data(), 13);
    // 13 frames are one round of 8 and 5 more, or byte 10.
    EXPECT_EQ(ring->CurrentPosition(), 10u);
}

TEST(Mixer, BuffersOutliveTheirMixer) {
    // Declared outside the block so that it is still there when the mixer is destroyed.
    std::unique_ptr<SoundBuffer> buffer;
    {
        Mixer mixer(8000);
        buffer = MonoBuffer(mixer, {1, 2});
    }
    buffer->Play(true);
    buffer->SetVolume(-100);
    EXPECT_TRUE(buffer->Playing());
    // Nothing pulls frames any more, so a playing buffer stays where it is.
    EXPECT_EQ(buffer->CurrentPosition(), 0u);
    LockedRegion region;
    ASSERT_TRUE(buffer->Lock(0, 4, region));
    EXPECT_TRUE(buffer->Unlock(region));
}

TEST(Mixer, CopiesShareTheirBuffers) {
    Mixer mixer(8000);
    Mixer copy = mixer;
    // Made through the copy and heard through the first mixer: both work on one set of buffers.
    auto buffer = MonoBuffer(copy, {7, 8});
    buffer->Play(false);
    EXPECT_EQ(PullLeft(mixer, 2), (Samples{7, 8}));
    // A rate of 50 is raised to 1000.
    EXPECT_EQ(Mixer(50).OutputRate(), 1000);
}

}  // namespace
