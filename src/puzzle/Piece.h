// The on-board piece: a group is a chain of pieces whose head carries the box, size and motion command.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Image.h"
#include "platform/Rect.h"
#include "puzzle/PieceRecord.h"

namespace tolvi {

class ByteWriter;
class Host;

// The four-character code of a group flying towards its target.
constexpr std::uint32_t CommandMove = 0x6D6F7665;  // 'move'
// How far a flying group moves along each axis in one frame at most.
constexpr int FlightStep = 100;
// How far a shadow may fall at most; the shadow mask is this much larger than the play field.
constexpr int ShadowMargin = 16;

// What a group's per-frame step needs of the play around it; the play code implements it.
class PieceContext {
public:
    virtual ~PieceContext() = default;
    virtual int TotalPieces() const = 0;  // cols x rows of the puzzle
    virtual bool AutoAssembling() const = 0;
    virtual void SetAutoAssembling(bool on) = 0;
    virtual void SetFlightActive(bool on) = 0;
    virtual void JoinCheck() = 0;  // joins the top group to a neighbour it now touches
    virtual void FitTopGroup() = 0;  // turns an oversized top group and keeps it in the field
    virtual void SetToolbarBusy(bool enable) = 0;  // true enables the buttons automatic assembly disables
    // Where the picture's top-left corner lies on the play field: a finished puzzle snaps to it.
    virtual int PictureLeft() const = 0;
    virtual int PictureTop() const = 0;
};

class Piece {
public:
    Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // Writes the group record of a saved puzzle: head position as fractions of the field of
    // fieldWidth x fieldHeight, rotation, size, then every piece's index, corners and sides with a
    // more-follows value.
    virtual void Save(ByteWriter& writer, int fieldWidth, int fieldHeight) const;
    virtual void SetCommand(std::uint32_t code, int x, int y);
    // One animation step of the top group: the upright snap of the finished picture, or a flight. The
    // end of a flight during automatic assembly posts the next join key to the host.
    virtual void FrameStep(PieceContext& context, Host& host);
    // Darkens the group's shadow in the destination, shifted by a length that shrinks as the group grows;
    // only inside clip. scratch is the mask's memory; a group too large for it uses oversize, which grows
    // as needed and is kept by the caller so that a large group does not allocate every frame.
    virtual void DrawShadow(Image* destination, Image* scratch, std::vector<std::uint8_t>& oversize, int total,
                            const Rect& clip = Everywhere) const;
    // The same with an oversize scratch of this drawing's own.
    void DrawShadow(Image* destination, Image* scratch, int total, const Rect& clip = Everywhere) const;
    // How far the shadow falls right and down for a puzzle of `total` pieces; 0 when none is drawn.
    int ShadowOffset(int total) const;
    // The pixels the group and its shadow may change: its pieces' places and the box grown by the shadow.
    Rect DrawnArea(int total, bool withShadow) const;
    // Draws every piece of the group from the picture through its mask; outline pixels are black.
    virtual void Draw(Image* destination, const Image* picture) const;
    // Draw for the destination pixels inside clip only.
    void DrawIn(Image* destination, const Image* picture, const Rect& clip) const;
    // This head when a mask byte under (x, y) is non-zero in any piece of the chain, else null.
    virtual Piece* HitTest(int x, int y);
    // A quarter turn clockwise about (cx, cy) of every piece and of the box.
    virtual void RotateAbout(int cx, int cy);
    virtual void Rotate();  // about the box centre
    virtual void MoveBy(int dx, int dy);
    // One frame of a flight: the head moves towards its target, at most FlightStep pixels along each axis.
    void StepTowardsTarget();
    virtual ~Piece();  // frees the record and its mask, then the rest of the chain

    // Moves the group back inside the play field of fieldWidth x fieldHeight.
    void KeepInField(int fieldWidth, int fieldHeight);
    // True when at least one piece's centre lies strictly inside the rectangle and the pieces inside are
    // at least as many as those outside.
    bool MostlyInside(int x0, int y0, int x1, int y1) const;
    // ORs flag into map[y * pitch + x] wherever a piece's outline lies in the inclusive rectangle.
    void MarkOutline(std::uint8_t* map, int x0, int y0, int x1, int y1, int pitch, std::uint8_t flag) const;
    // Starts a frame: the background picture tiled or stretched, or the solid colour when there is no
    // picture (null or without pixels) or solidColour is set; clip limits it to those pixels.
    static void PaintBackground(Image* destination, const Image* background, std::uint16_t colour, bool solidColour,
                                bool tile, const Rect& clip = Everywhere);

    std::uint32_t command = 0;  // head: 0 or CommandMove
    std::int32_t targetX = 0;  // head: where the head's record position must arrive
    std::int32_t targetY = 0;
    std::int32_t groupSize = 0;  // head: pieces in the group
    std::unique_ptr<PieceRecord> record;
    std::int32_t boxX = 0;  // head: the group's bounding box on the play field
    std::int32_t boxY = 0;
    std::int32_t boxWidth = 0;
    std::int32_t boxHeight = 0;
    std::unique_ptr<Piece> next;  // the rest of the group
};

// The per-rotation pixel routines. Each variant walks the mask and the picture sequentially and steps
// the destination by a constant; the head's record rotation picks the variant for the whole chain.
struct PieceRoutines {
    // Copies the group's silhouette into mask (width boxWidth + offsetX, pitch = width) at the offset.
    void (*buildShadowMask)(const Piece& head, int offsetX, int offsetY, Image& mask);
    // Draws the pieces' pixels on the destination inside clip.
    void (*drawPieces)(const Piece& head, Image& destination, const Image& picture, const Rect& clip);
    void (*markOutline)(const Piece& head, std::uint8_t* map, int x0, int y0, int x1, int y1, int pitch,
                        std::uint8_t flag);
};

// The variants for rotations 0 to 3.
const PieceRoutines& RoutinesFor(int rotation);

}  // namespace tolvi
