// Wave files for the tests: PCM waves written byte by byte, and waves made by the ffmpeg command-line
// tool from a ramp of 16-bit samples in any codec it writes into a RIFF wave.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

// A RIFF wave of PCM samples as stored (8 bits unsigned or 16 bits little-endian, channels interleaved):
// its format chunk, then `between` (whole chunks that come before the samples), then the samples.
inline std::vector<std::uint8_t> PcmWave(int channels, std::uint32_t rate, int bits,
                                         const std::vector<std::uint8_t>& samples,
                                         const std::vector<std::uint8_t>& between = {}) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + between.size() + samples.size());
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&out](const char* text) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(text[i]));
    };
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    tag("RIFF");
    put(static_cast<std::uint32_t>(4 + 24 + between.size() + 8 + samples.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2), put(static_cast<std::uint32_t>(channels), 2), put(rate, 4), put(rate * blockAlign, 4),
        put(blockAlign, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    out.insert(out.end(), between.begin(), between.end());
    tag("data");
    put(static_cast<std::uint32_t>(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// Makes folder/CODEC-CHANNELS.wav of `frames` sample frames at the rate; returns its path, or an empty
// string when ffmpeg failed.
inline std::string MakeWave(const TempFolder& folder, const std::string& codec, int channels, int rate, int frames) {
    const std::string name = codec + "-" + std::to_string(channels);
    const std::string raw = folder.File(name + ".pcm");
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < frames * channels; ++i) {
        const auto s = static_cast<std::uint16_t>(i * 97 % 40000 - 20000);
        samples.push_back(static_cast<std::uint8_t>(s));
        samples.push_back(static_cast<std::uint8_t>(s >> 8));
    }
    WriteBytes(raw, samples);
    const std::string path = folder.File(name + ".wav");
    const std::string rateText = std::to_string(rate), channelText = std::to_string(channels);
    const std::string command = "ffmpeg -v error -y -f s16le -ar " + rateText + " -ac " + channelText + " -i '" + raw +
                                "' -c:a " + codec + " -f wav '" + path + "' 2>/dev/null";
    const bool made = std::system(command.c_str()) == 0;
    std::filesystem::remove(raw);
    return made ? path : std::string();
}
