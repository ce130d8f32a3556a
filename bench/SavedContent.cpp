// The running puzzle's saved content, written through a collecting writer.
#include "SavedContent.h"

#include "display/Image.h"
#include "display/Piece.h"
#include "persistence/ByteWriter.h"
#include "persistence/SavedPuzzle.h"
#include "pictures/PictureSource.h"
#include "shell/GlobalObjects.h"

namespace {

class Collector : public ByteWriter {
public:
    bool WriteBytes(const void* data, std::size_t n) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        content.insert(content.end(), bytes, bytes + n);
        return true;
    }
    std::vector<std::uint8_t> content;
};

}  // namespace

std::vector<std::uint8_t> SavedContent() {
    Collector writer;
    Image preview;
    AllocateImage(preview, 200, 150, 400, 16);
    WriteSavedStart(writer, puzzle.pictureSource->fileName, preview, puzzle.cols, puzzle.rows, true, false, 0,
                    puzzle.groupCount);
    FreeImage(preview);
    for (int i = 0; i < puzzle.groupCount; ++i)
        puzzle.groupOrder[i]->Save(writer);
    return writer.content;
}
