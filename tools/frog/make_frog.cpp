// Generator of the built-in puzzle's video: writes the frog scene's frames or its sound for the ffmpeg tool.
//   make_frog frames      every frame of the loop as 640 x 480 8-bit RGB on standard output
//   make_frog sound RATE  the loop's sound as 16-bit little-endian mono samples at RATE per second
//   make_frog frame N     frame N as a PPM picture, for looking at
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FrogScene.h"
#include "FrogSound.h"
#include "Timeline.h"

namespace {

bool WriteFrame(int frame, bool ppm) {
    Canvas canvas(640, 480);
    DrawFrogScene(canvas, frame);
    const std::vector<std::uint8_t> rgb = canvas.Rgb24();
    if (ppm)
        std::printf("P6\n640 480\n255\n");
    return std::fwrite(rgb.data(), 1, rgb.size(), stdout) == rgb.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "frames") {
        for (int frame = 0; frame < LoopFrames; ++frame)
            if (!WriteFrame(frame, false))
                return 1;
        return 0;
    }
    if (what == "frame" && argc > 2)
        return WriteFrame(std::atoi(argv[2]) % LoopFrames, true) ? 0 : 1;
    if (what == "sound" && argc > 2) {
        const std::vector<std::int16_t> samples = MakePondSound(std::atoi(argv[2]));
        for (std::int16_t s : samples) {
            std::putchar(s & 0xFF);
            std::putchar((s >> 8) & 0xFF);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: make_frog frames | frame N | sound RATE\n");
    return 2;
}
