// Fuzz target: any file read as a saved puzzle must be refused cleanly or give a consistent puzzle:
// every piece of the grid once, chains as long as their group sizes, rotations 0..3; the masks of an
// accepted puzzle are then made on a small picture, as a restore would.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"
#include "puzzle/ShapeCutter.h"

using namespace tolvi;

namespace {

const std::string& FilePath() {
    static const std::string path = "/tmp/tolvi-saved-fuzz-" + std::to_string(::getpid()) + ".pzq";
    return path;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // The browser's preview reads the same first fields the restore does.
    SavedPreview preview;
    bool previewOk;
    {
        PuzzleStream stream(FilePath(), false);
        previewOk = ReadSavedPreview(stream, preview);
    }
    std::optional<SavedPuzzle> saved = ReadSavedPuzzle(FilePath());
    if (!saved)
        return 0;
    Check(previewOk);
    Check(saved->preview.picturePath.size() <= MaxSavedPathLength);
    Check(saved->preview.pixels.size() ==
          static_cast<std::size_t>(saved->preview.pitch) * static_cast<std::size_t>(saved->preview.height));
    const std::size_t pieceCount = static_cast<std::size_t>(saved->preview.cols) * saved->preview.rows;
    Check(saved->byIndex.size() == pieceCount);
    Check(!saved->groups.empty() && saved->groups.size() <= pieceCount);
    std::vector<bool> seen(pieceCount);
    std::size_t total = 0;
    for (const SavedGroup& group : saved->groups) {
        Check(group.rotation >= 0 && group.rotation <= 3);
        int chain = 0;
        for (const Piece* p = group.head.get(); p; p = p->next.get()) {
            const std::size_t index = static_cast<std::size_t>(p->record->index);
            Check(index < pieceCount && !seen[index] && saved->byIndex[index] == p);
            seen[index] = true;
            ++chain;
        }
        Check(chain == group.head->groupSize);
        total += static_cast<std::size_t>(chain);
    }
    Check(total == pieceCount);

    ShapeCutter cutter;
    Check(cutter.MakeMasks(64, 48, static_cast<int>(pieceCount), saved->byIndex.data()));
    return 0;
}
