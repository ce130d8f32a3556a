// Helpers of the video tests: AVI files made by the ffmpeg command-line tool in a temporary folder,
// with frames that carry their own number and sound whose samples carry their own position.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace videotest {

// Frames are 64 x 48: the top half shows the frame number in eight stripes (a white stripe is a one
// bit, most significant at the left), the bottom half is red, so a frame upside down is caught.
constexpr int frameWidth = 64;
constexpr int frameHeight = 48;

inline std::vector<std::uint8_t> NumberedFrameRgb(int number) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frameWidth) * frameHeight * 3);
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * frameWidth + x) * 3];
            if (y >= frameHeight / 2) {
                p[0] = 255;
                p[1] = p[2] = 0;
            } else {
                const bool one = (number >> (7 - x / 8)) & 1;
                p[0] = p[1] = p[2] = one ? 255 : 0;
            }
        }
    return rgb;
}

// Reads the number back from an RGB565 frame of the size above; -1 when the frame does not look like
// one of ours (a stripe neither black nor white, or the bottom not red).
inline int FrameNumberOf(const std::uint8_t* bits, int pitch) {
    auto pixel = [&](int x, int y) {
        return static_cast<std::uint16_t>(bits[y * pitch + x * 2] | (bits[y * pitch + x * 2 + 1] << 8));
    };
    const std::uint16_t bottom = pixel(frameWidth / 2, frameHeight * 3 / 4);
    if ((bottom >> 11) < 24 || ((bottom >> 5) & 63) > 16 || (bottom & 31) > 8)
        return -1;
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int green = (pixel(bit * 8 + 4, frameHeight / 4) >> 5) & 63;
        if (green > 16 && green < 48)
            return -1;
        number = number * 2 + (green >= 48 ? 1 : 0);
    }
    return number;
}

// Sound samples: 16-bit, the value of sample frame i on channel c is (i x 7 + c x 1000) mod 32768 minus
// 16384, a ramp a reader at the wrong position cannot match.
inline std::int16_t RampSample(std::uint32_t frame, int channel) {
    return static_cast<std::int16_t>(static_cast<int>((frame * 7u + static_cast<unsigned>(channel) * 1000u) % 32768u) -
                                     16384);
}

struct VideoSpec {
    const char* videoCodec = "mjpeg";  // null: no picture track
    const char* audioCodec = nullptr;  // null: no sound track
    int frames = 20;
    int channels = 1;
    int sampleRate = 11025;
    const char* extra = "";  // more output options, e.g. "-g 10"
};

// Makes folder/name from the spec with the ffmpeg tool; the sound lasts as long as the frames at 15 per
// second. Returns the path, or an empty string when ffmpeg failed.
inline std::string MakeVideo(const TempFolder& folder, const std::string& name, const VideoSpec& spec) {
    const std::string frames = folder.File(name + ".rgb");
    const std::string sound = folder.File(name + ".pcm");
    {
        std::ofstream out(frames, std::ios::binary);
        for (int i = 0; i < spec.frames; ++i) {
            const std::vector<std::uint8_t> rgb = NumberedFrameRgb(i);
            out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
        }
    }
    {
        std::ofstream out(sound, std::ios::binary);
        const std::uint32_t count =
            static_cast<std::uint32_t>(spec.frames) * static_cast<std::uint32_t>(spec.sampleRate) / 15;
        for (std::uint32_t i = 0; i < count; ++i)
            for (int c = 0; c < spec.channels; ++c) {
                const std::int16_t s = RampSample(i, c);
                out.put(static_cast<char>(s & 0xFF));
                out.put(static_cast<char>((s >> 8) & 0xFF));
            }
    }
    const std::string path = folder.File(name);
    std::string command = "ffmpeg -v error -y";
    if (spec.videoCodec)
        command += " -f rawvideo -pix_fmt rgb24 -s " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) +
                   " -r 15 -i '" + frames + "'";
    if (spec.audioCodec)
        command += " -f s16le -ar " + std::to_string(spec.sampleRate) + " -ac " + std::to_string(spec.channels) +
                   " -i '" + sound + "'";
    if (spec.videoCodec)
        command += std::string(" -c:v ") + spec.videoCodec;
    if (spec.audioCodec)
        command += std::string(" -c:a ") + spec.audioCodec;
    command += std::string(" ") + spec.extra + " -f avi '" + path + "' 2>/dev/null";
    const bool made = std::system(command.c_str()) == 0;
    std::filesystem::remove(frames);
    std::filesystem::remove(sound);
    return made ? path : std::string();
}

}  // namespace videotest
