// tolvi-tool picture render: a picture file loaded by the game's own dispatch, one of its frames as PNG.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PngOutput.h"
#include "SubCommand.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"

using namespace tolvi;

int RunPictureCommand(std::span<const std::string_view> args) {
    if (args.size() < 3 || args[0] != "render")
        return ExitUsage;
    int width = 0, height = 0;
    int frames = 0;
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return ExitUsage;
        if (args[i] == "--size" && ParseSize(args[i + 1], width, height))
            continue;
        const std::string number(args[i + 1]);
        char* end = nullptr;
        const long value = std::strtol(number.c_str(), &end, 10);
        if (args[i] == "--frame" && !number.empty() && *end == '\0' && value >= 0 && value <= 100000) {
            frames = static_cast<int>(value);
            continue;
        }
        return ExitUsage;
    }

    FakeHost host;  // pictures that need the platform (video, metafiles) get its real components
    Game game;  // a game as it starts, for its sound and the sizes of its field and picture
    game.host = &host;
    PictureSource source;
    const std::string path(args[1]);
    if (!source.LoadNamedPicture(
            {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), 0, true)) {
        std::fprintf(stderr, "tolvi-tool: cannot load picture %s\n", path.c_str());
        return ExitFailed;
    }
    if (width == 0) {
        width = source.width;
        height = source.height;
    }
    Image frame;
    if (!AllocateImage(frame, width, height, width * 2, 16)) {
        std::fprintf(stderr, "tolvi-tool: no memory for a %dx%d frame\n", width, height);
        return ExitFailed;
    }
    // Moving pictures advance once per drawing, as on the play field.
    for (int i = 0; i <= frames; ++i)
        source.DrawPicture(&frame);
    if (!SavePng(ExpandRgb565(frame), std::string(args[2]))) {
        std::fprintf(stderr, "tolvi-tool: cannot write %s\n", std::string(args[2]).c_str());
        return ExitFailed;
    }
    return ExitOk;
}
