// tolvi-tool bmp render: a BMP read by the game's background reader, as PNG.
#include <cstdio>
#include <string>

#include "PngOutput.h"
#include "SubCommand.h"
#include "puzzle/Background.h"

using namespace tolvi;

// Loads a BMP through Background, widens its RGB565 image and saves it as PNG, returning a usage
// error for wrong arguments and a failure when either file step does not succeed.
int RunBmpCommand(std::span<const std::string_view> args) {
    if (args.size() != 3 || args[0] != "render")
        return ExitUsage;
    Background background;
    // The view need not be zero-terminated, so a copy supplies c_str().
    const std::string path(args[1]);
    if (!background.LoadBackground(path.c_str())) {
        std::fprintf(stderr, "tolvi-tool: %s is not a BMP the background reader accepts\n", path.c_str());
        return ExitFailed;
    }
    if (!SavePng(ExpandRgb565(background.image), std::string(args[2]))) {
        std::fprintf(stderr, "tolvi-tool: cannot write %s\n", std::string(args[2]).c_str());
        return ExitFailed;
    }
    return ExitOk;
}
