// Fuzz target: the background's BMP reader on any bytes, read back from a scratch file.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

#include "puzzle/Background.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/tolvi-bmp-fuzz-" + std::to_string(getpid()) + ".bmp";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    Background background;
    if (background.LoadBackground(path.c_str())) {
        // Touch every pixel, so a row written short or past its end shows.
        unsigned sum = 0;
        for (int y = 0; y < background.height; ++y)
            for (int x = 0; x < background.width; ++x)
                sum += background.image.Row16(y)[x];
        if (background.width <= 0 || background.height <= 0 || background.width > Background::MaxSide ||
            sum == 0xFFFFFFFFu)
            __builtin_trap();
    }
    return 0;
}
