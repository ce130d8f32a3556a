// The video picture: frames shown one per draw and looping, pausing, drawing modes, the sound streamed
// through the fake host's mixer with the frame step kept in line with it, and files that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ImageOps.h"
#include "pictures/AnimationButtons.h"
#include "pictures/PictureSource.h"
#include "pictures/VideoPicture.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "video_test_support.h"

using namespace tolvi;

using namespace videotest;

namespace {

// Videos are locals of the test bodies, so they are destroyed before TearDown removes the sounds
// of the system they were opened with.
class VideoPictureTest : public testing::Test {
protected:
    void SetUp() override {
        game.host = &host;
        AllocateImage(destination, frameWidth, frameHeight, PlainPitch16(frameWidth), 16);
    }
    void TearDown() override { game.soundSystem.RemoveAllSounds(); }

    // Tests that expect a sound stream call this before Open, which sets the stream up and starts
    // its buffer.
    void StartSound() { ASSERT_EQ(game.soundSystem.StartSound(host, WindowId::PlayField), 0); }

    // Draws once and reads back the number of the frame that was drawn.
    int DrawNumber(VideoPicture& video) {
        // Draw may leave the destination alone when it shows the frame already; the number then
        // comes from the pixels of an earlier draw, which is what the paused cases count on.
        video.Draw(&destination);
        return FrameNumberOf(destination.bits, destination.pitch);
    }

    // Lets the fake device play `seconds` of sound (it runs at 44100 frames per second).
    std::vector<std::int16_t> Pull(double seconds) {
        // Two values for each stereo frame, so Pull(0.5) mixes 22050 frames into 44100 values. The
        // cast cuts the frame count before it is doubled, which keeps the size even. Mixing is
        // also what moves the sound clock in these tests: without a Pull no sound is played.
        std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * 44100) * 2);
        host.audio.Mix(out.data(), static_cast<int>(out.size() / 2));
        return out;
    }

    // The stream buffer's current bytes, read through a lock.
    std::vector<std::uint8_t> BufferBytes(VideoPicture& video) {
        // The lock covers the whole buffer from offset 0, so nothing wraps around and the first
        // part of the region holds all the bytes.
        LockedRegion region;
        EXPECT_TRUE(video.soundBuffer->Lock(0, video.bufferBytes, region));
        std::vector<std::uint8_t> bytes(region.first, region.first + region.firstBytes);
        video.soundBuffer->Unlock(region);
        return bytes;
    }

    std::string Make(const VideoSpec& spec, const std::string& name = "clip.avi") {
        const std::string path = MakeVideo(folder, name, spec);
        EXPECT_FALSE(path.empty());
        return path;
    }

    // The game keeps a pointer to the host, so the host is declared first and destroyed after it.
    FakeHost host;
    Game game;
    TempFolder folder;
    Image destination;
};

class ShowsEveryFrame : public VideoPictureTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShowsEveryFrame, InOrderThenFromTheStartAgain) {
    VideoSpec spec;
    spec.videoCodec = GetParam();
    spec.frames = 100;
    // With key frames 12 apart at most, most frames depend on earlier ones, and the jump from
    // frame 99 back to 0 has to restart the decoding properly. Raw frames have no such dependence.
    spec.extra = std::string(GetParam()) == "rawvideo" ? "-pix_fmt bgr24" : "-g 12";
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    EXPECT_EQ(video.frameCount, 100);
    EXPECT_EQ(video.width, frameWidth);
    EXPECT_EQ(video.height, frameHeight);
    // Open decodes the first frame itself, so one is ready before any draw. Each draw while
    // playing shows the frame that is ready and then decodes the next.
    EXPECT_EQ(video.shownFrame, 0);
    EXPECT_EQ(video.audioStream, nullptr);
    EXPECT_EQ(video.playing, 0);

    // Not playing: the first frame, again and again.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(DrawNumber(video), 0);
    video.playing = 1;
    // 230 draws pass the end twice: draws 100 and 200 show frame 0 again, and the last one shows
    // frame 29. Without sound there is no clock to follow, so the step stays 1.
    for (int draw = 0; draw < 230; ++draw) {
        ASSERT_EQ(DrawNumber(video), draw % 100) << "draw " << draw;
        ASSERT_EQ(video.step, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, ShowsEveryFrame, testing::Values("mjpeg", "mpeg4", "msvideo1", "cinepak", "rawvideo"));

// A destination that shows the frame already is left alone: a paused film costs no drawing. Another
// frame, mode or destination is drawn.
TEST_F(VideoPictureTest, AFrameAlreadyShownIsNotDrawnAgain) {
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(VideoSpec{}).c_str()));
    EXPECT_TRUE(video.Draw(&destination));
    // The fill marks the pixels: a draw that wrote the frame again would wipe out 0x1234, even if
    // it returned false.
    FillImage(&destination, 0x1234);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(video.Draw(&destination)) << "paused, draw " << i;
    EXPECT_EQ(destination.Row16(0)[0], 0x1234);

    Image other;
    ASSERT_TRUE(AllocateImage(other, frameWidth, frameHeight, PlainPitch16(frameWidth), 16));
    // The video is still paused on frame 0, but this destination has not received it, so it must
    // be drawn.
    EXPECT_TRUE(video.Draw(&other));
    EXPECT_EQ(FrameNumberOf(other.bits, other.pitch), 0);

    video.Command(CommandPON, 0);
    EXPECT_TRUE(video.Draw(&destination));  // frame 0 into the destination it left
    EXPECT_TRUE(video.Draw(&destination));
    EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), 1);
    EXPECT_EQ(video.shownFrame, 2);
    // The draw before showed frame 1 and made frame 2 ready. Pausing keeps that frame, so one more
    // draw has something to show and only the one after it is refused.
    video.Command(CommandPlFF, 0);
    EXPECT_TRUE(video.Draw(&destination));  // frame 2 was decoded but not drawn yet
    EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), 2);
    EXPECT_FALSE(video.Draw(&destination));
}

// Drawn over its last frame, the film scales only the squares its new frame changed and notes them; the
// picture must still be the frame scaled whole, at its own size, enlarged unevenly and reduced.
TEST_F(VideoPictureTest, OverItsLastFrameOnlyTheChangedSquaresAreDrawnAndNoted) {
    VideoSpec spec;
    spec.videoCodec = "mpeg4";
    spec.frames = 24;
    spec.extra = "-g 8";
    const std::string path = Make(spec);
    struct Case {
        const char* name;
        int width, height;
    };
    // Three ways to scale: none, by different uneven factors in width and height (the height ends
    // 3 rows short of double), and in width alone. The edges of a changed square then need not
    // fall on whole destination pixels.
    for (const Case& c :
         {Case{"its own size", frameWidth, frameHeight}, Case{"enlarged", 3 * frameWidth / 2 + 7, 2 * frameHeight - 3},
          Case{"narrowed", frameWidth / 2 + 1, frameHeight}}) {
        SCOPED_TRACE(c.name);
        // Both films read the same file and get the same commands, so they stand on the same frame
        // at every draw. Only the first is handed a PictureChanges; the second gives the picture
        // to compare with.
        VideoPicture noting, whole;
        ASSERT_TRUE(noting.Open(host, game.soundSystem, path.c_str()));
        ASSERT_TRUE(whole.Open(host, game.soundSystem, path.c_str()));
        noting.Command(CommandPON, 0);
        whole.Command(CommandPON, 0);
        Image a, b;
        ASSERT_TRUE(AllocateImage(a, c.width, c.height, PlainPitch16(c.width), 16));
        ASSERT_TRUE(AllocateImage(b, c.width, c.height, PlainPitch16(c.width), 16));
        PictureChanges changes;
        int partial = 0;
        for (int draw = 0; draw < 30; ++draw) {
            // Asked before the draw, as the answer is about what the destination holds now. The
            // first draw finds no earlier frame there; all later ones do, also draw 24, where the
            // film starts over and frame 0 goes over frame 23.
            const bool over = noting.ScalesOver(&a);
            EXPECT_EQ(over, draw > 0);
            ASSERT_TRUE(noting.Draw(&a, nullptr, &changes));
            ASSERT_TRUE(whole.Draw(&b));
            for (int y = 0; y < c.height; ++y)
                ASSERT_TRUE(std::equal(a.Row16(y), a.Row16(y) + c.width, b.Row16(y)))
                    << "draw " << draw << ", row " << y;
            // The red lower half stays: its squares are not noted.
            if (over && changes.Any() && !changes.Changed({0, c.height - 1, c.width, c.height}))
                ++partial;
        }
        // Without this count, a Draw that scaled the whole picture every time would pass the
        // comparison of the rows too.
        EXPECT_GT(partial, 0) << "no draw changed only a part of the picture";
        FreeImage(a);
        FreeImage(b);
    }
}

TEST_F(VideoPictureTest, CommandsPauseResumeAndChooseTheDrawingMode) {
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(VideoSpec{}).c_str()));
    video.Command(CommandPON, 0);
    EXPECT_EQ(video.playing, 1);
    EXPECT_EQ(DrawNumber(video), 0);
    EXPECT_EQ(DrawNumber(video), 1);
    // Frame 2 was made ready by the draw that showed frame 1, so the pause holds 2 and not 1.
    video.Command(CommandPlFF, 1);
    EXPECT_EQ(video.playing, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(DrawNumber(video), 2) << "paused on the frame it had reached";
    // Sound commands, the picture source's own and unknown ones change nothing.
    for (std::uint32_t code : {CommandSOON, CommandSOFF, CommandStSt, 0u, 0x12345678u}) {
        video.Command(code, 1);
        EXPECT_EQ(video.playing, 0);
        EXPECT_EQ(video.drawMode, &VideoPicture::DrawScaled);
    }
    // Playing on starts with the held frame: the first draw still gives 2 and makes 3 ready, the
    // second gives 3.
    video.Command(CommandPON, 0);
    EXPECT_EQ(DrawNumber(video), 2);
    EXPECT_EQ(DrawNumber(video), 3);

    // Unscaled: the frame in the middle of a larger destination, the rest untouched. The mode takes
    // over with the next frame shown.
    Image large;
    // The destination is 20 pixels wider and 10 rows higher than the frame, so a centred frame
    // leaves margins of 10 pixels left and right and 5 rows above and below.
    ASSERT_TRUE(AllocateImage(large, frameWidth + 20, frameHeight + 10, PlainPitch16(frameWidth + 20), 16));
    FillImage(&large, 0x1234);
    video.Command(CommandMOVE, 0);
    video.Draw(&large);  // draws frame 4 scaled, decodes frame 5 for the new mode
    FillImage(&large, 0x1234);
    video.Draw(&large);
    // The frame's corner is 5 rows down and 10 pixels of 2 bytes in. The checks after it look at
    // the first pixel, the last one and one in the left margin.
    EXPECT_EQ(FrameNumberOf(large.bits + 5 * large.pitch + 10 * 2, large.pitch), 5);
    EXPECT_EQ(large.Row16(0)[0], 0x1234);
    EXPECT_EQ(large.Row16(large.height - 1)[large.width - 1], 0x1234);
    EXPECT_EQ(large.Row16(20)[5], 0x1234);

    // Scaled (the first mode): the frame stretched over the whole destination.
    video.Command(CommandSCAL, 0);
    // The change of mode lags by one frame here too: this draw still shows frame 6 unscaled while
    // frame 7 is made ready for scaling. The fill after it clears the picture, so that the corners
    // can only be painted by the scaled frame.
    video.Draw(&large);
    FillImage(&large, 0x1234);
    video.Draw(&large);
    EXPECT_NE(large.Row16(0)[0], 0x1234);
    EXPECT_NE(large.Row16(large.height - 1)[large.width - 1], 0x1234);
}

struct SoundCase {
    const char* codec;
    int channels;
    int bits;
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter,
// in place of the raw bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.codec << " x" << c.channels; }

class StreamsTheSound : public VideoPictureTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(StreamsTheSound, FromTheStartIntoAFiveSecondBuffer) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = GetParam().codec;
    spec.channels = GetParam().channels;
    // Longer than the five seconds the buffer holds, so that the refill further down still has
    // track left to read.
    spec.frames = 120;  // eight seconds
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    ASSERT_NE(video.audioStream, nullptr);
    EXPECT_EQ(video.audioActive, 1);
    EXPECT_EQ(video.audioEnded, 0);
    // The size of one sample over all channels as delivered, not as stored: 2 channels of 16 bits
    // make 4 bytes, and mono ADPCM, decoded to 16 bits, makes 2.
    const std::uint32_t block = static_cast<std::uint32_t>(GetParam().channels * GetParam().bits / 8);
    EXPECT_EQ(video.sampleSize, block);
    EXPECT_EQ(video.bytesPerSecond, 11025u * block);
    EXPECT_EQ(video.bufferSeconds, 5);
    EXPECT_EQ(video.bufferBytes, 5 * video.bytesPerSecond);
    // At least eight seconds rather than exactly: ADPCM is stored in blocks, and padding in the
    // last one lengthens the track.
    EXPECT_GE(video.audioBytes, 8 * video.bytesPerSecond);
    // Open has already filled the whole buffer: for mono 16-bit sound that is 5 * 22050 = 110250
    // bytes read from the track.
    EXPECT_EQ(video.readBytes, video.bufferBytes);
    ASSERT_TRUE(video.soundBuffer);
    EXPECT_TRUE(video.soundBuffer->Playing());

    // Only 16-bit PCM comes back equal to the ramp value for value, so the other codecs skip this
    // check. With two channels the first one alone is compared.
    if (std::string(GetParam().codec) == "pcm_s16le") {
        const std::vector<std::uint8_t> bytes = BufferBytes(video);
        for (std::uint32_t i = 0; i < bytes.size() / block; i += 101)
            ASSERT_EQ(static_cast<std::int16_t>(bytes[i * block] | (bytes[i * block + 1] << 8)), RampSample(i, 0));
    }
    // It is heard.
    const std::vector<std::int16_t> heard = Pull(0.5);
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 4000);

    // The refill writes the part just played with what follows in the track.
    video.playing = 1;
    video.Draw(&destination);
    // The two agree because the play cursor has not yet come round the buffer's end. Later the
    // cursor starts again from 0 while playedBytes keeps counting.
    EXPECT_EQ(video.playedBytes, video.lastPlayCursor);
    // Half a second of mono 16-bit sound is 11025 bytes; two blocks of tolerance leave room for
    // the cursor's rounding.
    EXPECT_NEAR(static_cast<double>(video.playedBytes), video.bytesPerSecond * 0.5, block * 2.0);
    EXPECT_EQ(video.readBytes, video.bufferBytes + video.playedBytes);
    if (std::string(GetParam().codec) == "pcm_s16le") {
        const std::vector<std::uint8_t> bytes = BufferBytes(video);
        // The played part at the buffer's start now holds the track from second five on: sample i
        // of the buffer is sample i + 55125 of the track.
        const std::uint32_t refilled = video.playedBytes / block;
        for (std::uint32_t i = 0; i < refilled; i += 53)
            ASSERT_EQ(static_cast<std::int16_t>(bytes[i * block] | (bytes[i * block + 1] << 8)),
                      RampSample(i + video.bufferBytes / block, 0))
                << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, StreamsTheSound,
                         testing::Values(SoundCase{"pcm_u8", 1, 8}, SoundCase{"pcm_s16le", 1, 16},
                                         SoundCase{"pcm_s16le", 2, 16}, SoundCase{"adpcm_ms", 1, 16}));

TEST_F(VideoPictureTest, TheStepFollowsTheSoundClock) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = "pcm_s16le";
    spec.frames = 600;  // forty seconds
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    video.playing = 1;

    // Without sound played, the picture never runs ahead far enough to slow: step stays 1.
    for (int i = 0; i < 8; ++i) {
        // The clock stands at 0 while the picture moves on, but 1 is the smallest step, so there
        // is nothing to lower.
        video.Draw(&destination);
        ASSERT_EQ(video.step, 1);
    }
    // The sound runs 22.5 frames per draw: the picture lags and the step grows by 1 per draw up to 15,
    // where it stays.
    int previous = video.step;
    int atMost = 0;
    // The step goes from 1 to 15 in draws 0 to 13 and is held there in draws 14 to 16, so it is
    // seen at 15 four times.
    for (int draw = 0; draw < 17; ++draw) {
        Pull(1.5);
        const std::int32_t before = video.frame;
        video.Draw(&destination);
        ASSERT_EQ(video.frame, before + previous) << "moves by the step it had";
        ASSERT_EQ(video.step, std::min(previous + 1, 15)) << "draw " << draw;
        atMost += video.step == 15 ? 1 : 0;
        previous = video.step;
    }
    EXPECT_EQ(atMost, 4);
    // The picture shows the frame made ready one draw earlier, and the last move was 15 frames:
    // video.frame is 158 here and the picture shows 143. The number in the pixels wraps at 256,
    // hence the remainder.
    EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), (video.frame - 15) % 256);

    // The sound stands still: the picture catches up, and once more than 4 frames ahead its step falls
    // by 1 per draw to 1.
    const std::int64_t expected = static_cast<std::int64_t>(video.playedBytes) * 15 / video.bytesPerSecond;
    std::vector<int> steps;
    // The sound stands near frame 382 and the picture goes on by 15 from 158, so it takes some
    // draws to get past 386. Then the step falls from 14 to 1, which gives 14 entries. The limit
    // of 60 draws ends the loop if the step never falls.
    for (int draw = 0; draw < 60 && video.step > 1; ++draw) {
        const int stepBefore = video.step;
        video.Draw(&destination);
        if (video.nextFrame > expected + 4)
            steps.push_back(video.step);
        else
            ASSERT_EQ(video.step, stepBefore) << "not ahead yet";
    }
    ASSERT_EQ(steps.size(), 14u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 14 - static_cast<int>(i));
    video.Draw(&destination);
    EXPECT_EQ(video.step, 1);
}

TEST_F(VideoPictureTest, TheStepChangesOnlyBeyondFourFramesOfDrift) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = "pcm_s16le";  // 22050 bytes per second: a frame of sound is 1470 bytes
    spec.frames = 300;
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    video.playing = 1;
    // While muted, Draw does not take the clock from the buffer, so playedBytes keeps the value
    // each case gives it; the last check in the loop makes sure of that.
    video.SetSound(1);  // the sound clock stands where the case puts it
    struct Case {
        std::int32_t frame, step;
        std::uint32_t playedBytes;  // the sound clock
        std::int32_t stepAfter;
    };
    // A draw moves to frame + step and compares that with playedBytes / 1470. In the case one byte
    // short of 31 frames, 26 is 4 behind 30 and the step stays 2; rounded up to 31 it would be 5
    // behind and the step would become 3.
    const Case cases[] = {
        {33, 2, 30 * 1470, 1},  // frame 35 is 5 ahead of 30
        {32, 2, 30 * 1470, 2},  // 4 ahead: no change
        {23, 2, 30 * 1470, 3},  // frame 25 is 5 behind
        {24, 2, 30 * 1470, 2},  // 4 behind: no change
        {24, 2, 31 * 1470 - 1, 2},  // the sound's frame is truncated, not rounded: still 30
        {10, 15, 100 * 1470, 15},  // far behind, at the largest step
        {20, 1, 0, 1},  // far ahead, at the smallest step
        {2, 2, 0, 2},  // 4 ahead of a clock at 0: no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " step " << c.step << " clock " << c.playedBytes);
        video.frame = c.frame;
        video.step = c.step;
        video.playedBytes = c.playedBytes;
        video.Draw(&destination);
        EXPECT_EQ(video.nextFrame, c.frame + c.step);
        EXPECT_EQ(video.step, c.stepAfter);
        EXPECT_EQ(video.playedBytes, c.playedBytes);
    }
}

TEST_F(VideoPictureTest, SoundOffStopsAtOnceAndOnRestartsAtTheWholeSecond) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = "pcm_s16le";
    spec.frames = 90;
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    video.playing = 1;

    // The argument is the muted state, not the sound: 1 silences and 0 brings the sound back.
    video.SetSound(1);
    EXPECT_EQ(video.muted, 1);
    EXPECT_FALSE(video.soundBuffer->Playing());
    const std::vector<std::int16_t> heard = Pull(0.2);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t s) { return s == 0; }));

    // Drawing goes on while muted, at step 1, so the loop stops on frame 37 exactly and does not
    // jump over it.
    while (video.frame < 37)
        video.Draw(&destination);
    ASSERT_EQ(video.nextFrame, 37);
    // Set by hand so that the check below proves that turning the sound on puts the step back to
    // 1.
    video.step = 3;
    video.SetSound(0);
    EXPECT_EQ(video.muted, 0);
    EXPECT_EQ(video.step, 1);
    EXPECT_TRUE(video.soundBuffer->Playing());
    EXPECT_EQ(video.soundBuffer->CurrentPosition(), 0u);
    // 37 / 15 is 2 in whole numbers, so the sound takes up the track at 2 * 22050 = 44100 bytes, a
    // little before the picture's own place.
    EXPECT_EQ(video.playedBytes, 2 * video.bytesPerSecond) << "frame 37 is in the third second";
    EXPECT_EQ(video.lastPlayCursor, 0u);
    // Four seconds of the track remain, and the +1 of the count rounds away: readBytes moves by them.
    EXPECT_EQ(video.readBytes, video.audioBytes);
    const std::vector<std::uint8_t> bytes = BufferBytes(video);
    const std::uint32_t from = 2 * 11025;
    // The track holds six seconds. From second two on, 44100 samples are left for a buffer of
    // 55125, and the remaining 11025 must be silence, not old sound.
    const std::uint32_t left = video.audioBytes / 2 - from;
    for (std::uint32_t i = 0; i < left; i += 89)
        ASSERT_EQ(static_cast<std::int16_t>(bytes[i * 2] | (bytes[i * 2 + 1] << 8)), RampSample(from + i, 0));
    for (std::uint32_t i = left; i < bytes.size() / 2; i += 89)
        ASSERT_EQ(bytes[i * 2] | bytes[i * 2 + 1], 0) << "silence after the track's end";
}

TEST_F(VideoPictureTest, SoundCommandsLeaveTheSoundAlone) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = "pcm_u8";
    spec.frames = 60;
    const std::string path = Make(spec);
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           path.c_str(), 0, true));
    // First through the picture source, which is handed the commands by the program, then on a
    // bare VideoPicture below; neither may mute the film.
    for (std::uint32_t code : {CommandSOFF, CommandSOON, CommandSOFF}) {
        source.ControlPicture(host, code, 0, true);
        source.DrawPicture(&destination);
        const std::vector<std::int16_t> heard = Pull(0.3);
        EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 4000) << "still heard";
    }

    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, path.c_str()));
    video.playing = 1;
    for (std::uint32_t code : {CommandSOFF, CommandSOON}) {
        video.Command(code, 0);
        EXPECT_EQ(video.muted, 0);
        EXPECT_TRUE(video.soundBuffer->Playing());
        Pull(0.1);
        // Read after the Pull and before the draw: playedBytes is brought up to date by Draw, not
        // by the mixer, so only the draw can raise it.
        const std::uint32_t before = video.playedBytes;
        video.Draw(&destination);
        EXPECT_GT(video.playedBytes, before) << "the stream goes on";
    }
}

TEST_F(VideoPictureTest, TheLoopRestartsTheSoundAndItsEndStopsIt) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = "pcm_s16le";
    spec.frames = 30;  // two seconds of picture and of sound
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    video.playing = 1;

    // The sound runs out before the picture does: the buffer stops and stays stopped.
    Pull(1.2);
    video.Draw(&destination);
    EXPECT_EQ(video.audioEnded, 0);
    Pull(1.2);
    video.Draw(&destination);
    EXPECT_EQ(video.audioEnded, 1);
    EXPECT_FALSE(video.soundBuffer->Playing());
    // At the picture's end both start over from 0.
    while (video.frame != 0)
        video.Draw(&destination);
    EXPECT_EQ(video.step, 1);
    EXPECT_EQ(video.audioEnded, 0);
    EXPECT_TRUE(video.soundBuffer->Playing());
    EXPECT_EQ(video.playedBytes, 0u);
    EXPECT_EQ(video.soundBuffer->CurrentPosition(), 0u);
}

TEST_F(VideoPictureTest, WithoutADeviceTheVideoPlaysSilently) {
    host.audioDeviceMissing = true;
    // The result is not checked and the fixture's helper is not used, since that demands success
    // and here there is no device.
    game.soundSystem.StartSound(host, WindowId::PlayField);
    VideoSpec spec;
    spec.audioCodec = "pcm_s16le";
    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, Make(spec).c_str()));
    EXPECT_EQ(video.audioActive, 0);
    EXPECT_EQ(video.soundBuffer, nullptr);
    video.playing = 1;
    // Both directions must cope with a null buffer: the file has a sound track, but nothing was
    // created to play it.
    video.SetSound(1);
    video.SetSound(0);
    // The film has 20 frames, so the last five draws show frames 0 to 4 again, still at step 1.
    for (int draw = 0; draw < 25; ++draw) {
        ASSERT_EQ(DrawNumber(video), draw % 20);
        ASSERT_EQ(video.step, 1);
    }
}

TEST_F(VideoPictureTest, FilesThatFailLeaveNothingOpen) {
    VideoSpec soundOnly;
    soundOnly.videoCodec = nullptr;
    soundOnly.audioCodec = "pcm_s16le";
    const std::string good = Make(VideoSpec{}, "good.avi");
    std::ifstream in(good, std::ios::binary);
    std::vector<char> header(std::istreambuf_iterator<char>(in), {});
    // The first 300 bytes only: the file begins like a real AVI file but ends inside its headers.
    header.resize(300);
    std::ofstream(folder.File("cut.avi"), std::ios::binary)
        .write(header.data(), static_cast<std::streamsize>(header.size()));
    std::ofstream(folder.File("text.avi")) << "RIFF, but not really";

    for (const std::string& path :
         {folder.File("missing.avi"), folder.File("text.avi"), Make(soundOnly, "sound.avi"), folder.File("cut.avi")}) {
        SCOPED_TRACE(path);
        VideoPicture video;
        // A good film is opened first, so the refused file must also drop what the object held; a
        // fresh object would pass the checks below without doing anything.
        ASSERT_TRUE(video.Open(host, game.soundSystem, good.c_str()));
        EXPECT_FALSE(video.Open(host, game.soundSystem, path.c_str()));
        EXPECT_EQ(video.file, nullptr);
        EXPECT_EQ(video.frameImage, nullptr);
        EXPECT_EQ(video.shownFrame, -1);
        EXPECT_EQ(video.drawRoutine, nullptr);
        FillImage(&destination, 0x4321);
        video.playing = 1;
        // Even with playing set, a draw with no file open must return and leave the destination's
        // pixels alone.
        video.Draw(&destination);
        EXPECT_EQ(destination.Row16(0)[0], 0x4321);

        // The picture source must pass the refusal on and report no picture, no kind and no width.
        PictureSource source;
        EXPECT_FALSE(source.LoadPicture(
            {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), 0, true));
        EXPECT_FALSE(source.HasPicture());
        EXPECT_EQ(source.kind, 0u);
        EXPECT_EQ(source.width, 0);
    }
}

TEST_F(VideoPictureTest, AFrameThatDoesNotDecodeStopsTheVideoOnItsLastFrame) {
    VideoSpec spec;
    spec.frames = 60;
    const std::string good = Make(spec);
    std::ifstream in(good, std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    // The headers at the front survive and the film opens, but the data of the later frames is
    // gone.
    bytes.resize(bytes.size() / 2);
    std::ofstream(folder.File("half.avi"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    VideoPicture video;
    ASSERT_TRUE(video.Open(host, game.soundSystem, folder.File("half.avi").c_str()));
    video.playing = 1;
    int last = -1;
    // A null drawRoutine is the sign that the video stopped. The draw that sets it has still shown
    // its own frame, since the failure comes from decoding the one after it; its number therefore
    // counts as the last.
    for (int draw = 0; draw < 60 && video.drawRoutine; ++draw) {
        const int shown = DrawNumber(video);
        ASSERT_EQ(shown, draw);
        last = shown;
    }
    ASSERT_EQ(video.drawRoutine, nullptr) << "the video stopped";
    // Wide bounds, because where the cut falls depends on the sizes of the encoded frames; the
    // film must only get well under way and not reach its end.
    EXPECT_GT(last, 10);
    EXPECT_LT(last, 59);
    // From now on the picture keeps what it showed last.
    for (int draw = 0; draw < 3; ++draw)
        EXPECT_EQ(DrawNumber(video), last);
}

TEST_F(VideoPictureTest, ThePictureSourceLoadsAviFilesAsVideos) {
    StartSound();
    VideoSpec spec;
    spec.audioCodec = "pcm_s16le";
    // The capitals check that the file's ending is recognized in either case.
    const std::string path = Make(spec, "Clip.AVI");
    PictureSource source;
    ASSERT_TRUE(
        source.LoadPicture({host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           path.c_str(), -1, true));
    // One entry exactly: loading opens the file a single time.
    EXPECT_EQ(host.openedVideos, std::vector<std::string>{path});
    EXPECT_EQ(source.kind, KindAVI0);
    EXPECT_EQ(source.width, frameWidth);
    EXPECT_EQ(source.height, frameHeight);
    EXPECT_TRUE(host.buttons[PlayAnimationCommand].enabled);
    EXPECT_TRUE(host.buttons[StopAnimationCommand].enabled);

    // Sound off from the puzzle's counter: silent.
    const std::vector<std::int16_t> heard = Pull(0.2);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t s) { return s == 0; }));

    std::vector<int> shown;
    for (int draw = 0; draw < 3; ++draw) {
        source.DrawPicture(&destination);
        shown.push_back(FrameNumberOf(destination.bits, destination.pitch));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    // A VideoPicture ignores this command, so the source has to turn it into a pause itself. Frame
    // 3 was ready after the three draws, and it is the one that stays.
    source.ControlPicture(host, CommandStSt, 0, false);
    EXPECT_EQ(source.playing, 0);
    EXPECT_FALSE(host.buttons[PlayAnimationCommand].hidden);
    for (int draw = 0; draw < 2; ++draw) {
        source.DrawPicture(&destination);
        EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), 3);
    }
    // The first draw repeats frame 3 and makes 4 ready, the second shows 4 and makes 5 ready; the
    // pause after it therefore holds 5.
    source.ControlPicture(host, CommandPON, 0, true);
    source.DrawPicture(&destination);
    source.DrawPicture(&destination);
    EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), 4);
    source.ControlPicture(host, CommandPlFF, 0, false);
    source.DrawPicture(&destination);
    source.DrawPicture(&destination);
    EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), 5);

    // Loaded while the puzzle's animation stands: the video stands too.
    ASSERT_TRUE(
        source.LoadPicture({host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                            game.pictureWidth, game.pictureHeight},
                           path.c_str(), 0, false));
    // Two draws, since the first would show frame 0 even in a playing film; only the second tells
    // that it stands.
    source.DrawPicture(&destination);
    source.DrawPicture(&destination);
    EXPECT_EQ(FrameNumberOf(destination.bits, destination.pitch), 0);
}

}  // namespace
