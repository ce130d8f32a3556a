// The FFmpeg video layer: frames of every codec in order and out of order, the sound track as PCM at
// any position, and files that must not open.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "jpeg_test_support.h"
#include "platform/video/FfmpegVideo.h"
#include "video_test_support.h"

using namespace tolvi;

using namespace videotest;

namespace {

int NumberOfFrame(VideoFile& video, int index) {
    std::int32_t pitch = 0;
    const std::uint8_t* bits = video.DecodeFrame(index, pitch);
    return bits ? FrameNumberOf(bits, pitch) : -2;
}

class VideoCodecs : public testing::TestWithParam<const char*> {};

TEST_P(VideoCodecs, FramesInOrderThenBackAndAhead) {
    TempFolder folder;
    VideoSpec spec;
    spec.videoCodec = GetParam();
    spec.frames = 40;
    // Key frames every 8 frames for the codecs that have others; raw frames as the bitmaps AVI files hold.
    spec.extra = std::string(GetParam()) == "rawvideo" ? "-pix_fmt bgr24" : "-g 8";
    const std::string path = MakeVideo(folder, "clip.avi", spec);
    ASSERT_FALSE(path.empty());
    std::unique_ptr<VideoFile> video = OpenFfmpegVideo(path);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->FrameCount(), 40);
    EXPECT_EQ(video->Width(), frameWidth);
    EXPECT_EQ(video->Height(), frameHeight);
    EXPECT_FALSE(video->HasSound());

    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(NumberOfFrame(*video, i), i);
    // Back to the start (the loop), far ahead past key frames, back by one, the same frame again.
    for (int i : {0, 1, 29, 28, 28, 3, 39, 38, 17})
        EXPECT_EQ(NumberOfFrame(*video, i), i) << "frame " << i;

    std::int32_t pitch = 0;
    EXPECT_EQ(video->DecodeFrame(40, pitch), nullptr);
    EXPECT_EQ(video->DecodeFrame(-1, pitch), nullptr);
    EXPECT_EQ(NumberOfFrame(*video, 5), 5);  // a refused index leaves the reader working
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoCodecs, testing::Values("mjpeg", "mpeg4", "msvideo1", "cinepak", "rawvideo"));

TEST(VideoFile, SameFrameTwiceGivesTheKeptPixels) {
    TempFolder folder;
    const std::string path = MakeVideo(folder, "clip.avi", VideoSpec{});
    std::unique_ptr<VideoFile> video = OpenFfmpegVideo(path);
    ASSERT_TRUE(video);
    std::int32_t pitch = 0;
    const std::uint8_t* first = video->DecodeFrame(3, pitch);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pitch, frameWidth * 2);
    const std::vector<std::uint8_t> copy(first, first + pitch * frameHeight);
    const std::uint8_t* again = video->DecodeFrame(3, pitch);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), again));
}

struct SoundCase {
    const char* codec;
    int channels;
    int bits;  // of the PCM delivered
    bool exact;  // lossless: the ramp comes back sample for sample
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.codec << " x" << c.channels; }

class SoundTracks : public testing::TestWithParam<SoundCase> {};

// The sample of the delivered PCM at frame i, channel c, widened to 16 bits.
int SampleAt(const std::vector<std::uint8_t>& pcm, int bits, int channels, std::uint32_t i, int c) {
    if (bits == 8)
        return (pcm[i * channels + c] - 128) * 256;
    const std::size_t at = (static_cast<std::size_t>(i) * channels + c) * 2;
    return static_cast<std::int16_t>(pcm[at] | (pcm[at + 1] << 8));
}

TEST_P(SoundTracks, ReadAtAnyPosition) {
    const SoundCase& c = GetParam();
    TempFolder folder;
    VideoSpec spec;
    spec.audioCodec = c.codec;
    spec.channels = c.channels;
    spec.frames = 150;  // ten seconds
    const std::string path = MakeVideo(folder, "clip.avi", spec);
    ASSERT_FALSE(path.empty());
    std::unique_ptr<VideoFile> video = OpenFfmpegVideo(path);
    ASSERT_TRUE(video);
    ASSERT_TRUE(video->HasSound());
    const VideoSoundFormat format = video->SoundFormat();
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.bitsPerSample, c.bits);
    EXPECT_EQ(format.samplesPerSec, 11025u);
    EXPECT_EQ(format.blockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(format.avgBytesPerSec, 11025u * format.blockAlign);
    const std::uint32_t expected = 150 * 11025 / 15;
    // ADPCM pads its last block; the stated length covers it.
    EXPECT_GE(video->SoundLength(), expected);
    EXPECT_LT(video->SoundLength(), expected + 2048);

    // Forward in pieces, back to the start, far ahead, and back a little.
    const std::uint32_t reads[][2] = {{0, 5000}, {5000, 3000},      {8000, 11025 * 5},
                                      {0, 4000}, {11025 * 9, 4000}, {11025 * 2, 4000}};
    for (const auto& read : reads) {
        SCOPED_TRACE(read[0]);
        std::vector<std::uint8_t> pcm(static_cast<std::size_t>(read[1]) * format.blockAlign);
        ASSERT_EQ(video->ReadSound(read[0], read[1], pcm.data()), read[1]);
        for (std::uint32_t i = 0; i < read[1]; i += 97)
            for (int ch = 0; ch < c.channels; ++ch) {
                const int want = RampSample(read[0] + i, ch);
                const int got = SampleAt(pcm, c.bits, c.channels, i, ch);
                if (!c.exact)
                    continue;
                if (c.bits == 16)
                    ASSERT_EQ(got, want) << "sample " << read[0] + i;
                else
                    ASSERT_NEAR(got, want, 256) << "sample " << read[0] + i;
            }
    }

    // At the end: what is left, then nothing.
    const std::uint32_t length = video->SoundLength();
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(4000) * format.blockAlign);
    const std::uint32_t left = video->ReadSound(length - 1000, 4000, tail.data());
    EXPECT_GT(left, 0u);
    EXPECT_LE(left, 1000u);
    EXPECT_EQ(video->ReadSound(length, 10, tail.data()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SoundTracks,
                         testing::Values(SoundCase{"pcm_u8", 1, 8, true}, SoundCase{"pcm_u8", 2, 8, true},
                                         SoundCase{"pcm_s16le", 1, 16, true}, SoundCase{"pcm_s16le", 2, 16, true},
                                         SoundCase{"adpcm_ms", 1, 16, false}, SoundCase{"adpcm_ms", 2, 16, false}));

TEST(VideoFile, AdpcmSoundFollowsTheRamp) {
    // Lossy, but a slow ramp survives it closely: the reader must be at the right place.
    TempFolder folder;
    VideoSpec spec;
    spec.audioCodec = "adpcm_ms";
    spec.frames = 60;
    std::unique_ptr<VideoFile> video = OpenFfmpegVideo(MakeVideo(folder, "clip.avi", spec));
    ASSERT_TRUE(video && video->HasSound());
    for (std::uint32_t first : {3000u, 20000u, 500u}) {
        std::vector<std::uint8_t> pcm(2000 * 2);
        ASSERT_EQ(video->ReadSound(first, 2000, pcm.data()), 2000u);
        int far = 0;
        for (std::uint32_t i = 0; i < 2000; ++i) {
            const int want = RampSample(first + i, 0);
            // The ramp's wrap from +16383 to -16384 is a step no ADPCM follows at once.
            if (want > -15000 && want < 15000 && std::abs(SampleAt(pcm, 16, 1, i, 0) - want) > 1500)
                ++far;
        }
        EXPECT_LT(far, 20) << "from " << first;
    }
}

class BadFiles : public testing::Test {
protected:
    TempFolder folder;
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder.File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder.File(name);
    }
    std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(BadFiles, DoNotOpen) {
    VideoSpec soundOnly;
    soundOnly.videoCodec = nullptr;
    soundOnly.audioCodec = "pcm_s16le";
    const std::vector<std::uint8_t> good = Bytes(MakeVideo(folder, "good.avi", VideoSpec{}));
    ASSERT_GT(good.size(), 2048u);
    // A compression no decoder knows: the MJPEG file with its four-character codes renamed.
    std::vector<std::uint8_t> unknown = good;
    for (std::size_t i = 0; i + 4 < 2048; ++i)
        if (std::equal(unknown.begin() + i, unknown.begin() + i + 4, "MJPG"))
            std::fill(unknown.begin() + i, unknown.begin() + i + 4, 'Z');
    ASSERT_NE(unknown, good);
    const std::vector<std::uint8_t> header(good.begin(), good.begin() + 200);
    std::string mp4Path = folder.File("movie.avi");
    ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=15 -t 1 -c:v mpeg4 -f mp4 '" +
                           mp4Path + "' 2>/dev/null")
                              .c_str()),
              0);

    const std::vector<std::string> paths = {
        folder.File("missing.avi"),
        Write("text.avi", {'n', 'o', 't', ' ', 'a', ' ', 'v', 'i', 'd', 'e', 'o'}),
        Write("empty.avi", {}),
        jpegtest::WritePhoto(folder.File("photo.jpg"), 64, 48),  // a picture, not a video
        mp4Path,  // a video, but not an AVI file
        MakeVideo(folder, "sound.avi", soundOnly),
        Write("unknown.avi", unknown),
        Write("header.avi", header),  // cut inside its headers
        folder.Path(),  // a folder
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(OpenFfmpegVideo(path), nullptr);
    }
}

TEST_F(BadFiles, CutOrDamagedDataFailsFramesNotTheProgram) {
    VideoSpec spec;
    spec.frames = 30;
    spec.audioCodec = "pcm_s16le";
    std::vector<std::uint8_t> bytes = Bytes(MakeVideo(folder, "good.avi", spec));
    ASSERT_GT(bytes.size(), 4000u);

    // Cut in the middle of the frames: the first frames still decode, and reading on ends in a refusal.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    if (std::unique_ptr<VideoFile> video = OpenFfmpegVideo(Write("cut.avi", cut))) {
        EXPECT_EQ(NumberOfFrame(*video, 0), 0);
        int shown = 0;
        for (int i = 0; i < video->FrameCount() && NumberOfFrame(*video, i) == i; ++i)
            ++shown;
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, 30);
        if (video->HasSound()) {
            std::vector<std::uint8_t> pcm(video->SoundLength() * 2u);
            EXPECT_LT(video->ReadSound(0, video->SoundLength(), pcm.data()), video->SoundLength());
        }
    }

    // Garbage over the frame data: whatever decodes, nothing crashes and every call returns.
    std::vector<std::uint8_t> damaged = bytes;
    for (std::size_t i = 2048; i < damaged.size(); i += 7)
        damaged[i] = static_cast<std::uint8_t>(i * 31);
    if (std::unique_ptr<VideoFile> video = OpenFfmpegVideo(Write("damaged.avi", damaged))) {
        std::int32_t pitch = 0;
        for (int i = 0; i < video->FrameCount(); ++i)
            video->DecodeFrame(i, pitch);
        if (video->HasSound()) {
            std::vector<std::uint8_t> pcm(static_cast<std::size_t>(video->SoundLength()) *
                                          video->SoundFormat().blockAlign);
            video->ReadSound(0, video->SoundLength(), pcm.data());
        }
    }
}

}  // namespace
