// tolvi-tool picture render: a picture file loaded by the game's own dispatch, its first frame as PNG.
#include <cstdio>
#include <string>

#include "PngOutput.h"
#include "SubCommand.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"

int RunPictureCommand(std::span<const std::string_view> args) {
    if (args.size() != 3 && !(args.size() == 5 && args[3] == "--size"))
        return kExitUsage;
    if (args[0] != "render")
        return kExitUsage;
    int width = 0, height = 0;
    if (args.size() == 5 && !ParseSize(args[4], width, height))
        return kExitUsage;

    FakeHost host;  // pictures that need the platform (video, metafiles) get its real components
    SetHost(&host);
    PictureSource source;
    const std::string path(args[1]);
    if (!source.LoadPicture(path.c_str(), 0, true)) {
        std::fprintf(stderr, "tolvi-tool: cannot load picture %s\n", path.c_str());
        return kExitFailed;
    }
    if (width == 0) {
        width = source.width;
        height = source.height;
    }
    Image frame;
    if (!AllocateImage(frame, width, height, width * 2, 16)) {
        std::fprintf(stderr, "tolvi-tool: no memory for a %dx%d frame\n", width, height);
        return kExitFailed;
    }
    source.DrawPicture(&frame);
    if (!SavePng(ExpandRgb565(frame), std::string(args[2]))) {
        std::fprintf(stderr, "tolvi-tool: cannot write %s\n", std::string(args[2]).c_str());
        return kExitFailed;
    }
    return kExitOk;
}
