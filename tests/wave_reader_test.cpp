// Tests of the wave readers: the built-in click, real wave files of many kinds, damaged ones, sound entry heads.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/audio/Mixer.h"
#include "sound/WaveReader.h"

namespace {

std::vector<std::uint8_t> ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(TOLVI_TESTDATA) + "/wav/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Bytes(std::initializer_list<const char*> parts) {
    std::vector<std::uint8_t> out;
    for (const char* p : parts)
        for (; *p; ++p)
            out.push_back(static_cast<std::uint8_t>(*p));
    return out;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// RIFF header, then a "fmt " chunk of `formatSize` bytes (PCM mono 8000 Hz 8-bit, zero-padded).
std::vector<std::uint8_t> WaveHead(std::uint32_t formatSize) {
    std::vector<std::uint8_t> out = Bytes({"RIFF"});
    Put32(out, 0);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, formatSize);
    const std::uint8_t format[16] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};
    for (std::uint32_t i = 0; i < formatSize; ++i)
        out.push_back(i < 16 ? format[i] : 0);
    return out;
}

void PutChunk(std::vector<std::uint8_t>& out, const char* tag, std::uint32_t size, std::uint32_t present) {
    out.insert(out.end(), tag, tag + 4);
    Put32(out, size);
    for (std::uint32_t i = 0; i < present; ++i)
        out.push_back(static_cast<std::uint8_t>(0x10 + i));
}

TEST(WaveReader, TheBuiltInClickIsShortPcmAt22000) {
    const std::optional<WaveSound> click = ReadWave(FindResource("WAVE", 159));
    ASSERT_TRUE(click);
    EXPECT_EQ(click->format.formatTag, 1);
    EXPECT_EQ(click->format.channels, 1);
    EXPECT_EQ(click->format.samplesPerSec, 22000u);
    EXPECT_EQ(click->format.avgBytesPerSec, 22000u);
    EXPECT_EQ(click->format.blockAlign, 1);
    EXPECT_EQ(click->format.bitsPerSample, 8);
    ASSERT_EQ(click->samples.size(), 3080u);
    // It starts and ends at rest, so it never pops.
    EXPECT_EQ(click->samples.front(), 0x80);
    EXPECT_EQ(click->samples.back(), 0x80);
}

// Real files: what is read, and whether the mixer can play it.
TEST(WaveReader, RealFilesGiveTheirFormatAndSampleChunk) {
    struct Case {
        const char* file;
        int channels, rate, bits;
        std::size_t sampleBytes;
        bool playable;
    };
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
    Mixer mixer(44100);
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = ReadTestFile(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        const std::optional<WaveSound> wave = ReadWave(bytes);
        ASSERT_TRUE(wave) << c.file;
        EXPECT_EQ(wave->format.channels, c.channels) << c.file;
        EXPECT_EQ(wave->format.samplesPerSec, std::uint32_t(c.rate)) << c.file;
        EXPECT_EQ(wave->format.bitsPerSample, c.bits) << c.file;
        EXPECT_EQ(wave->samples.size(), c.sampleBytes) << c.file;
        EXPECT_EQ(bool(mixer.CreateSoundBuffer({std::uint32_t(wave->samples.size()), wave->format})), c.playable) << c.file;
    }
}

TEST(WaveReader, DamagedAndForeignFilesAreRefusedOrCutToTheirBytes) {
    struct Case {
        const char* file;
        bool read;
        std::size_t sampleBytes;
    };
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
        const std::vector<std::uint8_t> bytes = ReadTestFile(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        const std::optional<WaveSound> wave = ReadWave(bytes);
        ASSERT_EQ(bool(wave), c.read) << c.file;
        if (wave) {
            EXPECT_EQ(wave->samples.size(), c.sampleBytes) << c.file;
            EXPECT_LE(wave->samples.data() + wave->samples.size(), bytes.data() + bytes.size()) << c.file;
        }
    }
}

TEST(WaveReader, ChunkLayouts) {
    {
        // The plain layout: format, then the samples right after it.
        std::vector<std::uint8_t> wave = WaveHead(16);
        PutChunk(wave, "data", 3, 3);
        const auto read = ReadWave(wave);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->format.samplesPerSec, 8000u);
        EXPECT_EQ(read->samples.data(), wave.data() + 44);
        EXPECT_EQ(read->samples.size(), 3u);
    }
    {
        // An odd-sized chunk between them is padded to an even size.
        std::vector<std::uint8_t> wave = WaveHead(16);
        PutChunk(wave, "note", 3, 4);
        PutChunk(wave, "data", 2, 2);
        const auto read = ReadWave(wave);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->samples.data(), wave.data() + 44 + 12);
        EXPECT_EQ(read->samples.size(), 2u);
    }
    {
        // A format of less than 16 bytes.
        std::vector<std::uint8_t> wave = WaveHead(14);
        PutChunk(wave, "data", 2, 2);
        EXPECT_FALSE(ReadWave(wave));
    }
    {
        // Samples before any format.
        std::vector<std::uint8_t> wave = Bytes({"RIFF\x04\x01\x02\x03WAVE"});
        PutChunk(wave, "data", 2, 2);
        EXPECT_FALSE(ReadWave(wave));
    }
    {
        // A chunk whose size runs past the end hides whatever would follow.
        std::vector<std::uint8_t> wave = WaveHead(16);
        PutChunk(wave, "LIST", 0xFFFFFFF0u, 0);
        PutChunk(wave, "data", 2, 2);
        EXPECT_FALSE(ReadWave(wave));
    }
    {
        // A sample chunk header with nothing after it: no samples, but a sound.
        std::vector<std::uint8_t> wave = WaveHead(16);
        PutChunk(wave, "data", 100, 0);
        const auto read = ReadWave(wave);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->samples.empty());
    }
    EXPECT_FALSE(ReadWave({}));
}

TEST(ArchiveSoundEntryReader, ReadsTheFormatBlockAndWhereTheSamplesAre) {
    const std::vector<std::uint8_t> entry = {
        0x01, 0x00, 0x02, 0x00, 0x22, 0x56, 0x00, 0x00,  // PCM, 2 channels, 22050 Hz
        0x88, 0x58, 0x01, 0x00, 0x04, 0x00, 0x10, 0x00,  // 88200 bytes a second, 4 a frame, 16 bits
        0x07, 0x00,                                      // extra size, not used
        0x10, 0x32, 0x54, 0x76,                          // offset
        0x00, 0x01, 0x00, 0x00,                          // unpacked size
        0x80, 0x00, 0x00, 0x00,                          // stored size
        0xEE,                                            // anything after the head is left alone
    };
    const std::optional<ArchiveSoundEntry> sound = ReadArchiveSoundEntry(entry);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format.formatTag, 1);
    EXPECT_EQ(sound->format.channels, 2);
    EXPECT_EQ(sound->format.samplesPerSec, 22050u);
    EXPECT_EQ(sound->format.avgBytesPerSec, 88200u);
    EXPECT_EQ(sound->format.blockAlign, 4);
    EXPECT_EQ(sound->format.bitsPerSample, 16);
    EXPECT_EQ(sound->offset, 0x76543210u);
    EXPECT_EQ(sound->unpackedSize, 256u);
    EXPECT_EQ(sound->storedSize, 128u);
    EXPECT_FALSE(ReadArchiveSoundEntry(std::span(entry).first(ArchiveSoundEntrySize - 1)));
    EXPECT_FALSE(ReadArchiveSoundEntry({}));
}

}  // namespace
