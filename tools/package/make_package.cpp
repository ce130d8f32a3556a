// Builds a puzzle package: a puzzle header followed by the picture file's bytes (no background).
// Usage: make_package OUT PICTURE key=value...  (keys: name, title, field, size, grid, nodes, knobs,
// colour, overlay, background)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/PuzzleHeader.h"

using namespace tolvi;

namespace {

// Loads the whole picture into memory, fills a header with defaults, lets the key=value arguments
// override them, and writes header and picture out together. Pair splits a value such as 800x600
// at its first x and succeeds only if both numbers are above zero. The piece count and offsets are
// derived after the arguments, because they depend on the final grid and the picture's length. The
// output is opened last, so a rejected argument leaves an existing file as it was.
bool Pair(const std::string& value, std::int32_t& a, std::int32_t& b) {
    const auto x = value.find('x');
    if (x == std::string::npos)
        return false;
    a = std::atoi(value.substr(0, x).c_str());
    b = std::atoi(value.substr(x + 1).c_str());
    return a > 0 && b > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_package OUT PICTURE key=value...\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and leave its state flags alone, so the
    // failure seen here is that of opening the file.
    if (!in.eof() && in.fail()) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 1;
    }

    // These defaults must be set before the loop below, which overwrites just the fields that are
    // named.
    PuzzleHeader header;
    header.fieldWidth = 800;
    header.fieldHeight = 600;
    header.pictureWidth = 640;
    header.pictureHeight = 480;
    header.cols = 7;
    header.rows = 7;
    header.soundOn = 1;
    header.rotationAllowed = 1;
    header.clockShown = 1;
    header.backgroundSolid = 1;
    header.backgroundTiled = 1;
    header.SetOverlayType("TICK");
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Splitting at the first equals sign lets a value contain more of them: title=a=b gives
        // the title a=b. Without one, the whole argument is the key and the value is empty.
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        bool ok = true;
        if (key == "name")
            ok = header.SetPictureName(value);
        else if (key == "title")
            ok = header.SetTitle(value);
        else if (key == "overlay")
            ok = header.SetOverlayType(value);
        else if (key == "background")
            ok = header.SetBackgroundName(value);
        else if (key == "field")
            ok = Pair(value, header.fieldWidth, header.fieldHeight);
        else if (key == "size")
            ok = Pair(value, header.pictureWidth, header.pictureHeight);
        else if (key == "grid")
            ok = Pair(value, header.cols, header.rows);
        else if (key == "nodes")
            header.nodeVariation = std::atoi(value.c_str());
        else if (key == "knobs")
            header.knobVariation = std::atoi(value.c_str());
        else if (key == "colour")
            header.backgroundColour = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 0));
        else
            ok = false;
        if (!ok) {
            std::cerr << "bad argument: " << arg << "\n";
            return 2;
        }
    }
    // The default 7 x 7 grid gives 48.
    header.pieceCount = header.cols * header.rows - 1;  // as a writer with every piece on its own would
    header.pictureLength = static_cast<std::uint32_t>(picture.size());
    header.pictureOffset = PuzzleHeaderSize;
    header.backgroundLength = PuzzleHeader::NoBackgroundData;
    // This points just past the picture, at the end of the file, though no background follows.
    header.backgroundOffset = PuzzleHeaderSize + header.pictureLength;

    // The buffer has exactly the header's size, so the appended picture starts at pictureOffset.
    std::vector<std::uint8_t> bytes(PuzzleHeaderSize);
    WritePuzzleHeader(header, bytes);
    bytes.insert(bytes.end(), picture.begin(), picture.end());
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
