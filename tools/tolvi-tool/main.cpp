// tolvi-tool: authoring and inspection commands over the game library.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "SubCommand.h"

namespace {

// Maps the first command-line word to a handler through one table, which also supplies the help
// text. A handler gets the words after its name and returns the exit code of the process. Adding a
// row is enough to make a command both callable and listed in the help.
constexpr SubCommand kCommands[] = {
    {"archive",
     "archive pack OUT.zvk MANIFEST   pack the entries a manifest names into an archive\n"
     "archive list FILE               name, type, unpacked size, stored size and method of each entry\n"
     "archive extract FILE NAME OUT   write an entry's unpacked bytes to OUT\n",
     RunArchiveCommand},
    {"picture",
     "picture render FILE OUT.png [--size WxH] [--frame N]   frame N (0: the first) of a picture the game can open, as "
     "PNG\n",
     RunPictureCommand},
    {"cut", "cut --cols C --rows R --nodes N --knobs K --seed S --size WxH OUT.png   the cut masks as an image\n",
     RunCutCommand},
    {"bmp", "bmp render FILE OUT.png   a BMP as the background reader reads it, as PNG\n", RunBmpCommand},
    {"pzq", "pzq info FILE [--preview OUT.png]   picture, grid, flags, play time and groups of a saved puzzle\n",
     RunSavedPuzzleCommand},
};

void PrintUsage(std::FILE* to) {
    std::fputs("usage: tolvi-tool COMMAND ...\n", to);
    for (const SubCommand& command : kCommands) {
        std::string_view text = command.usage;
        // Prefixes each help line with the program name. "a\nb\n" prints two lines, then the rest
        // is empty and the loop ends.
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            // The precision stops the output at the line's end, since the view is not terminated
            // there. Without a newline, end is npos and substr takes the whole rest.
            std::fprintf(to, "  tolvi-tool %.*s\n", static_cast<int>(text.substr(0, end).size()), text.data());
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which outlives them.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(stderr);
        return ExitUsage;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(stdout);
        return ExitOk;
    }
    for (const SubCommand& command : kCommands) {
        if (args[0] == command.name) {
            // Dropping the name means "pzq info F" reaches its handler as "info", "F".
            const int code = command.run(std::span<const std::string_view>(args).subspan(1));
            if (code == ExitUsage)
                PrintUsage(stderr);
            return code;
        }
    }
    // Reached only when no name matched exactly.
    std::fprintf(stderr, "tolvi-tool: unknown command \"%s\"\n", std::string(args[0]).c_str());
    PrintUsage(stderr);
    return ExitUsage;
}
