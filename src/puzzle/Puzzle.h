// The one game object: grid, groups and their stacking order, selection, clock, play settings and the
// handler that receives the play field's messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Image.h"
#include "platform/Messages.h"
#include "puzzle/Background.h"
#include "puzzle/JoinFlash.h"
#include "puzzle/JoinTolerance.h"
#include "puzzle/Magnifier.h"
#include "puzzle/ShapeCutter.h"

namespace tolvi {

class Archive;
class SceneElement;
class SceneElements;
class SoundSystem;
class PictureSource;
class Piece;

class Puzzle {
public:
    // Where the play field's messages go: nowhere before the first puzzle, to the play once one runs.
    enum class View { Idle, Play };

    // Starts empty: a 2 x 2 grid without pieces, idle. `name` becomes nameText,
    // cut to fit its array.
    explicit Puzzle(std::string_view name = {});
    // Frees the groups, neighbourBits, the finish archive and the picture source, unless the next cut,
    // a restore or Shutdown replaced or freed it first.
    ~Puzzle();
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    // Called once at start, before the first puzzle; the finish animation plays its sounds into `sounds`.
    void FirstTimeInit(SoundSystem& sounds);

    // Sets the bit of every grid neighbour of the top group's pieces in neighbourBits.
    void CollectNeighbours();
    // The top group's bounding box from its pieces.
    void RecomputeGroupBox();
    // Lays the selected groups out in a grid of cells inside selectionRect.
    void ArrangeSelection();

    // Destroys every group in groupOrder and selection (a head takes its whole chain with it) and frees
    // both arrays and neighbourBits; groupCount is left as it is.
    void DestroyGroups();

    // Words neighbourBits needs for cols x rows pieces, one bit each: (cols x rows + 31) / 32; 0 for a
    // grid with a side that is not positive.
    std::size_t NeighbourWordCount() const;
    // Replaces neighbourBits by a zeroed array of NeighbourWordCount() words. Returns false, leaving
    // neighbourBits empty, when the grid holds no pieces or memory runs out.
    bool AllocateNeighbourBits();

    std::unique_ptr<Archive> finishArchive;  // the finish animation, opened by FirstTimeInit
    std::unique_ptr<SceneElements> finishElements;  // made from finishArchive, deleted before it
    SceneElement* finishMake = nullptr;  // its entries "make", "tolvi" and "brunvel"
    SceneElement* finishTitle = nullptr;
    SceneElement* finishMaker = nullptr;
    char nameText[16] = {};
    std::int32_t lastMouseX = 0;  // mouse position at the previous drag step
    std::int32_t lastMouseY = 0;
    Image thumbnail;  // 200 x 150 picture of the play field, made when saving
    // Shadow scratch for a group too large for the shadow mask, kept between frames; drawing a frame
    // from a const game still grows it.
    mutable std::vector<std::uint8_t> shadowOversize;
    std::vector<std::uint32_t> neighbourBits;  // piece i is bit i % 32 of word i / 32
    bool dragging = false;
    std::uint32_t lastTick = 0;  // tick count at the last clock update
    std::uint64_t elapsedMs = 0;  // play time
    std::int32_t nodeVariation = 0;  // percent 0..100: how far the grid corners may move
    std::int32_t knobVariation = 0;  // percent 0..100: size and spread of the knobs
    std::uint32_t backgroundSolid = 1;  // the background is the solid colour, not the picture
    std::uint32_t backgroundTiled = 1;  // a background picture is tiled, not stretched
    std::uint32_t backgroundColour = 0;  // RGB565
    Background background;  // the background picture, drawn unless backgroundSolid
    std::unique_ptr<PictureSource> pictureSource;  // created on first use; gone at Shutdown at the latest
    bool empty = true;  // no puzzle has been started yet, or the last one was closed
    std::int32_t soundCounter = 0;  // sound is on while this is >= 0
    bool animationPlaying = true;
    bool soundOn = true;
    bool active = false;  // a puzzle is running: pieces exist
    bool previewShown = false;  // the whole picture is shown under the pieces
    bool rotationAllowed = true;  // pieces are dealt turned and may be turned
    bool clockShown = false;  // the play time is shown in the caption
    std::int32_t joinTolerance = DefaultJoinTolerance;  // pixels of misalignment a join forgives, each axis
    ShapeCutter cutter;  // cuts outlines and makes masks
    View view = View::Idle;
    // Group heads in stacking order, groupOrder[0] on top (drawn last, hit first); cols x rows entries,
    // the first groupCount in use. Each head owns the rest of its chain; empty while there are no pieces.
    std::vector<std::unique_ptr<Piece>> groupOrder;
    // Selected group heads, taken out of groupOrder: as many entries, the first selectionCount in use.
    std::vector<std::unique_ptr<Piece>> selection;
    std::int32_t selectionCount = 0;
    bool rubberBand = false;
    bool selectionDrag = false;
    std::int32_t selectionRect[4] = {};  // x0, y0, x1, y1
    std::int32_t cols = 2;
    std::int32_t rows = 2;
    std::int32_t groupCount = 4;
    JoinFlash joinFlash;  // the white seam of the last join
    Magnifier magnifier;
    // The magnifier's zoom (2..5) and shown flag, under the names the commands use.
    std::int32_t& magnifierZoom = magnifier.zoom;
    bool& magnifierShown = magnifier.shown;
};

}  // namespace tolvi
