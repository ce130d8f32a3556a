// Tests of the wave readers: the built-in click, wave files of many kinds, damaged ones, sound entry heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/audio/Mixer.h"
#include "sound/WaveReader.h"
#include "temp_folder.h"
#include "wave_test_support.h"

using namespace tolvi;

namespace {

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

// Waves of many kinds as FFmpeg writes them (with a LIST chunk before the samples, the extensible
// format past 16 bits, a fact chunk for the compressed ones): what is read, and whether the mixer plays it.
TEST(WaveReader, MadeFilesGiveTheirFormatAndSampleChunk) {
    struct Case {
        const char* codec;
        int channels, rate;
        int tag, bits;
        bool playable;
    };
    const Case cases[] = {
        {"pcm_u8", 1, 11025, 1, 8, true},           {"pcm_u8", 2, 8000, 1, 8, true},
        {"pcm_s16le", 1, 44100, 1, 16, true},       {"pcm_s16le", 2, 22050, 1, 16, true},
        {"pcm_s24le", 2, 48000, 0xFFFE, 24, false}, {"pcm_s32le", 1, 44100, 0xFFFE, 32, false},
        {"pcm_s16le", 4, 8000, 0xFFFE, 16, false},  {"pcm_f32le", 1, 44100, 0xFFFE, 32, false},
        {"pcm_mulaw", 1, 8000, 7, 8, false},        {"adpcm_ima_wav", 1, 22050, 0x11, 4, false},
    };
    TempFolder folder;
    Mixer mixer(44100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codec << ", " << c.channels << " channels");
        const std::vector<std::uint8_t> bytes = ReadBytes(MakeWave(folder, c.codec, c.channels, c.rate, 1001));
        ASSERT_FALSE(bytes.empty()) << "FFmpeg is needed";
        const std::optional<WaveSound> wave = ReadWave(bytes);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->format.formatTag, c.tag);
        EXPECT_EQ(wave->format.channels, c.channels);
        EXPECT_EQ(wave->format.samplesPerSec, std::uint32_t(c.rate));
        EXPECT_EQ(wave->format.bitsPerSample, c.bits);
        if (c.bits % 8 == 0) {
            EXPECT_EQ(wave->samples.size(), 1001u * c.channels * c.bits / 8);
        }
        // The last chunk, padded to an even size.
        EXPECT_EQ(wave->samples.data() + wave->samples.size() + wave->samples.size() % 2, bytes.data() + bytes.size());
        EXPECT_EQ(bool(mixer.CreateSoundBuffer({std::uint32_t(wave->samples.size()), wave->format})), c.playable);
    }
}

// Such a wave cut, or with its chunks bent: refused, or its samples cut to the bytes there are.
TEST(WaveReader, BentFilesAreRefusedOrCutToTheirBytes) {
    TempFolder folder;
    const std::vector<std::uint8_t> whole = ReadBytes(MakeWave(folder, "pcm_s16le", 1, 22050, 500));
    ASSERT_FALSE(whole.empty()) << "FFmpeg is needed";
    const auto chunk = [&](const char* tag) {
        return static_cast<std::size_t>(std::search(whole.begin(), whole.end(), tag, tag + 4) - whole.begin());
    };
    const std::size_t format = chunk("fmt "), list = chunk("LIST"), data = chunk("data");
    ASSERT_LT(format, list);
    ASSERT_LT(list, data);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> bend;
        std::size_t sampleBytes;  // 0: refused
    };
    const Case cases[] = {
        {"cut in its samples", [](std::vector<std::uint8_t>& w) { w.resize(w.size() - 301); }, 1000 - 301},
        {"a chunk before its format",
         [](std::vector<std::uint8_t>& w) {
             const std::uint8_t junk[] = {'J', 'U', 'N', 'K', 5, 0, 0, 0, 1, 2, 3, 4, 5, 0};
             w.insert(w.begin() + 12, std::begin(junk), std::end(junk));
         },
         1000},
        {"cut in its format", [&](std::vector<std::uint8_t>& w) { w.resize(format + 14); }, 0},
        {"cut before its samples", [&](std::vector<std::uint8_t>& w) { w.resize(data + 6); }, 0},
        {"format larger than the file", [&](std::vector<std::uint8_t>& w) { w[format + 6] = 0x7F; }, 0},
        {"no format", [&](std::vector<std::uint8_t>& w) { w[format] = 'X'; }, 0},
        {"a chunk of 2.9 GB before the samples", [&](std::vector<std::uint8_t>& w) { w[list + 7] = 0xB0; }, 0},
        {"big-endian", [](std::vector<std::uint8_t>& w) { w[3] = 'X'; }, 0},
        {"64-bit sizes", [](std::vector<std::uint8_t>& w) { std::copy_n("RF64", 4, w.begin()); }, 0},
        {"not a wave", [](std::vector<std::uint8_t>& w) { std::copy_n("AVI ", 4, w.begin() + 8); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = whole;
        c.bend(bytes);
        const std::optional<WaveSound> wave = ReadWave(bytes);
        ASSERT_EQ(bool(wave), c.sampleBytes != 0);
        if (wave) {
            EXPECT_EQ(wave->samples.size(), c.sampleBytes);
            EXPECT_TRUE(std::equal(wave->samples.data() - 8, wave->samples.data() - 4, "data"));
            EXPECT_EQ(wave->samples.data() + wave->samples.size(), bytes.data() + bytes.size());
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
        0x07, 0x00,  // extra size, not used
        0x10, 0x32, 0x54, 0x76,  // offset
        0x00, 0x01, 0x00, 0x00,  // unpacked size
        0x80, 0x00, 0x00, 0x00,  // stored size
        0xEE,  // anything after the head is left alone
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
