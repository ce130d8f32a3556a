// tolvi-tool pzq info: what a saved puzzle holds, read and checked by the game's own reader.
#include <cstdio>
#include <cstring>
#include <string>

#include "PngOutput.h"
#include "SubCommand.h"
#include "core/Image.h"
#include "core/Texts.h"
#include "puzzle/Piece.h"
#include "puzzle/SavedPuzzle.h"

using namespace tolvi;

// Turns one saved puzzle into a summary on stdout and, with --preview, a PNG of its stored
// preview. Wrong arguments return ExitUsage, which makes the dispatcher print the help, while a
// file that cannot be read or written returns ExitFailed with its own message. The summary is
// printed first, so it stands even when the PNG fails.
int RunSavedPuzzleCommand(std::span<const std::string_view> args) {
    if (!(args.size() == 2 || (args.size() == 4 && args[2] == "--preview")) || args[0] != "info")
        return ExitUsage;
    const std::optional<SavedPuzzle> saved = ReadSavedPuzzle(std::string(args[1]));
    if (!saved) {
        std::fprintf(stderr, "%s\n", Text(TextId::RestoreBroken, LanguageEnglish).data());
        return ExitFailed;
    }
    const SavedPreview& preview = saved->preview;
    std::printf("picture: %s\n", preview.picturePath.c_str());
    std::printf("grid: %d x %d\n", preview.cols, preview.rows);
    std::printf("rotation: %d\n", saved->rotationAllowed ? 1 : 0);
    std::printf("clock: %d\n", saved->clockShown ? 1 : 0);
    std::printf("elapsed-ms: %llu\n", static_cast<unsigned long long>(saved->elapsedMs));
    std::printf("groups: %zu\n", saved->groups.size());
    std::string sizes;
    // Sizes come from each group's head piece and are joined by single spaces: 4, 1 and 7 give "4
    // 1 7".
    for (const SavedGroup& group : saved->groups)
        sizes.append(sizes.empty() ? "" : " ").append(std::to_string(group.head->groupSize));
    std::printf("group-sizes: %s\n", sizes.c_str());

    if (args.size() == 4) {
        Image image;
        // Keeping the saved pitch gives both buffers the same row layout, so one memcpy moves the
        // rows.
        AllocateImage(image, preview.width, preview.height, preview.pitch, 16);
        std::memcpy(image.bits, preview.pixels.data(), preview.pixels.size());
        if (!SavePng(ExpandRgb565(image), std::string(args[3]))) {
            std::fprintf(stderr, "tolvi-tool: cannot write %s\n", std::string(args[3]).c_str());
            return ExitFailed;
        }
    }
    return ExitOk;
}
