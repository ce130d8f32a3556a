// The wave reader on the corpus's real wave files of many kinds, damaged and foreign ones among them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "corpus.h"
#include "platform/audio/Mixer.h"
#include "sound/WaveReader.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// Runs whole files through ReadWave and compares the result with tables of expected values. The
// first test takes files that must be read and offers each format to a Mixer, since being readable
// and being playable are separate questions. The second takes damaged or foreign files, which must
// either give no wave or give one whose samples end within the bytes held. Both tests are skipped
// when the corpus folder is absent.
class WaveCorpus : public CorpusTest {};

// Real files: what is read, and whether the mixer can play it.
TEST_F(WaveCorpus, RealFilesGiveTheirFormatAndSampleChunk) {
    // The sample size is in bytes, not frames: 16 bytes of 16-bit stereo are 4 frames, and 6 bytes
    // of 24-bit stereo are one.
    struct Case {
        const char* file;
        int channels, rate, bits;
        std::size_t sampleBytes;
        bool playable;
    };
    // Channels and bits alone do not settle playable: hound-pop.wav is 16-bit mono at 44100 like
    // sdl-sword.wav, yet its extensible format is turned down.
    const Case cases[] = {
        {"hound-pcmwaveformat-8bit-44100Hz-mono.wav", 1, 44100, 8, 4, true},
        {"hound-pcmwaveformat-16bit-44100Hz-mono.wav", 1, 44100, 16, 8, true},
        {"hound-pcmwaveformat-16bit-44100Hz-mono-extra.wav", 1, 44100, 16, 8, true},  // LIST before the samples
        {"hound-waveformatex-16bit-44100Hz-mono.wav", 1, 44100, 16, 8, true},  // 18-byte format
        {"hound-waveformatex-16bit-44100Hz-stereo.wav", 2, 44100, 16, 16, true},
        {"pygame-boom.wav", 1, 11025, 8, 12432, true},  // "fact" before the samples
        {"pygame-car_door.wav", 1, 11025, 8, 3735, true},  // odd sample count
        {"raylib-buttonfx.wav", 2, 22050, 16, 88200, true},
        {"raylib-coin.wav", 1, 22050, 8, 18069, true},
        {"scipy-test-8000Hz-le-2ch-1byteu.wav", 2, 8000, 8, 1600, true},
        {"sdl-sword.wav", 1, 44100, 16, 91314, true},
        {"hound-nonstandard-01.wav", 2, 48000, 24, 6, false},  // JUNK and bext before the format
        {"raylib-sound.wav", 1, 44100, 32, 97468, false},
        {"scipy-test-8000Hz-le-4ch-9S-12bit.wav", 4, 8000, 12, 72, false},
        {"hound-pop.wav", 1, 44100, 16, 200, false},  // extensible format
        {"unsupported/dotnet-ima.wav", 1, 44100, 4, 215040, false},
        {"unsupported/hound-waveformatex-ieeefloat-44100Hz-mono.wav", 1, 44100, 32, 16, false},
        {"unsupported/scipy-test-8000Hz-le-1ch-1byte-ulaw.wav", 1, 8000, 8, 9, false},
    };
    // One mixer serves all rows. Files at 8000, 11025 and 22050 are expected to be playable on it,
    // so a file's rate need not equal the mixer's 44100.
    Mixer mixer(44100);
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = ReadBytes(corpus::File(std::string("wav/") + c.file));
        ASSERT_FALSE(bytes.empty()) << c.file;
        const std::optional<WaveSound> wave = ReadWave(bytes);
        // The wave must be asserted before the lines below dereference it, as reading an empty
        // optional is undefined.
        ASSERT_TRUE(wave) << c.file;
        EXPECT_EQ(wave->format.channels, c.channels) << c.file;
        EXPECT_EQ(wave->format.samplesPerSec, std::uint32_t(c.rate)) << c.file;
        EXPECT_EQ(wave->format.bitsPerSample, c.bits) << c.file;
        EXPECT_EQ(wave->samples.size(), c.sampleBytes) << c.file;
        EXPECT_EQ(bool(mixer.CreateSoundBuffer({std::uint32_t(wave->samples.size()), wave->format})), c.playable)
            << c.file;
    }
}

TEST_F(WaveCorpus, DamagedAndForeignFilesAreRefusedOrCutToTheirBytes) {
    struct Case {
        const char* file;
        bool read;
        std::size_t sampleBytes;
    };
    // A read of true does not mean the file is whole. In the early-eof row the header claims 17640
    // bytes, but only 1024 - 80 = 944 are expected back.
    const Case cases[] = {
        {"bad/hound-crash-24728523ef4be15c838293b676f6853e73723bf4.wav", false, 0},  // format past the end
        {"bad/hound-crash-b8447179832529c48f9c6bf17feab6337bbc78ea.wav", false, 0},
        {"bad/hound-crash-cbd757427cea12bd8a21f86cd8cf74d98ce56bee.wav", false, 0},
        {"bad/hound-crash-e879de4eb4d206c59e21f0e01def16457af80fdc.wav", false, 0},  // no format
        {"bad/hound-oom-48ae4cd061ff8578ad3f23dc87624bd365cf5216.wav", false, 0},  // a chunk of 2.9 GB
        {"bad/scipy-test-44100Hz-le-1ch-4bytes-early-eof-no-data.wav", false, 0},
        {"bad/scipy-test-44100Hz-le-1ch-4bytes-incomplete-chunk.wav", false, 0},
        {"bad/scipy-test-44100Hz-le-1ch-4bytes-early-eof.wav", true, 1024 - 80},  // 17640 claimed
        {"bad/hound-waveformatex-8bit-11025Hz-mono.wav", true, 4},
        {"unsupported/scipy-test-44100Hz-le-1ch-4bytes-rf64.wav", false, 0},
        {"unsupported/scipy-test-8000Hz-be-3ch-5S-24bit.wav", false, 0},  // big-endian RIFX
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = ReadBytes(corpus::File(std::string("wav/") + c.file));
        // Matters most for rows that expect a refusal: a file that came back empty could otherwise
        // pass as correctly refused.
        ASSERT_FALSE(bytes.empty()) << c.file;
        const std::optional<WaveSound> wave = ReadWave(bytes);
        ASSERT_EQ(bool(wave), c.read) << c.file;
        if (wave) {
            EXPECT_EQ(wave->samples.size(), c.sampleBytes) << c.file;
            // Compares the end of the samples with the end of the file's buffer, which treats
            // samples as a range inside bytes. So bytes must outlive wave, as the declaration
            // order here ensures.
            EXPECT_LE(wave->samples.data() + wave->samples.size(), bytes.data() + bytes.size()) << c.file;
        }
    }
}

}  // namespace
