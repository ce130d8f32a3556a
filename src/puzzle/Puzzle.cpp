// Construction, first-time set-up and the neighbour bit set of the game object.
#include "puzzle/Puzzle.h"

#include <new>

#include "puzzle/Piece.h"

#include "archive/Archive.h"
#include "pictures/PictureSource.h"
#include "pictures/SceneElement.h"
#include "pictures/SceneElements.h"

namespace tolvi {

namespace {

constexpr int FinishArchiveId = 195;

// One of the finish archive's pictures, loaded for the whole run; null when it is not there.
SceneElement* FinishElement(SceneElements* elements, const char* name) {
    SceneElement* element = elements ? elements->Get(name) : nullptr;
    if (element)
        element->Load();
    return element;
}

}  // namespace

Puzzle::~Puzzle() = default;

void Puzzle::DestroyGroups() {
    groupOrder.clear();
    selection.clear();
    selectionCount = 0;
    neighbourBits.clear();
}

Puzzle::Puzzle(std::string_view name) {
    const std::size_t length = name.size() < sizeof nameText ? name.size() : sizeof nameText - 1;
    for (std::size_t i = 0; i < length; ++i) {
        nameText[i] = name[i];
    }
}

void Puzzle::FirstTimeInit(SoundSystem& sounds) {
    nodeVariation = 100;
    knobVariation = 100;
    magnifier.SetUp(100, 100);
    magnifierShown = false;
    finishElements.reset();
    finishArchive = Archive::OpenArchiveResource("FINITA", FinishArchiveId);
    finishElements = finishArchive ? std::make_unique<SceneElements>(*finishArchive, sounds) : nullptr;
    finishMake = FinishElement(finishElements.get(), "make");
    finishTitle = FinishElement(finishElements.get(), "tolvi");
    finishMaker = FinishElement(finishElements.get(), "brunvel");
}

std::size_t Puzzle::NeighbourWordCount() const {
    if (cols <= 0 || rows <= 0) {
        return 0;
    }
    // In 64 bits, so a grid read from outside cannot overflow the count.
    const std::int64_t pieces = static_cast<std::int64_t>(cols) * rows;
    return static_cast<std::size_t>((pieces + 31) / 32);
}

bool Puzzle::AllocateNeighbourBits() {
    neighbourBits.clear();
    const std::size_t words = NeighbourWordCount();
    if (words == 0) {
        return false;
    }
    try {
        neighbourBits.assign(words, 0);
    } catch (const std::bad_alloc&) {
        neighbourBits = {};
        return false;
    }
    return true;
}

}  // namespace tolvi
