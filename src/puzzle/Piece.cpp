// A group of pieces: hit testing, turning, moving, flights and saving.
#include "puzzle/Piece.h"

#include <algorithm>

#include "core/ByteWriter.h"
#include "platform/Host.h"

namespace tolvi {

namespace {

// Size of the unturned mask: width and height swap at odd rotations.
int MaskWidth(const PieceRecord& r) { return (r.rotation & 1) ? r.height : r.width; }

// The mask byte under offset (dx, dy) of a piece turned `rotation` quarter turns; the offset lies inside.
std::uint8_t MaskByteAt(const PieceRecord& r, int rotation, int dx, int dy) {
    // The mask stays laid out as at rotation 0, so the row stride is the unturned width, which is
    // r.height at odd rotations.
    const int w0 = MaskWidth(r);
    int c = dx, row = dy;
    // Each case undoes the turn to find the unturned column and row. With a 30 x 20 mask turned
    // once, the piece is 20 wide and 30 high; offset (19, 0) gives column 0, row 0, as the
    // unturned top-left corner now lies top-right.
    switch (rotation & 3) {
    case 1:
        c = dy;
        row = r.width - 1 - dx;
        break;
    case 2:
        c = r.width - 1 - dx;
        row = r.height - 1 - dy;
        break;
    case 3:
        c = r.height - 1 - dy;
        row = dx;
        break;
    default: break;
    }
    return r.mask[static_cast<std::size_t>(row) * w0 + c];
}

}  // namespace

Piece::~Piece() {
    // Unlink the chain iteratively: a finished puzzle is one chain of every piece.
    std::unique_ptr<Piece> rest = std::move(next);
    // The move takes the rest of the chain out of a piece before that piece is deleted, so its own
    // destructor finds next null and the calls never nest deeper with the chain's length.
    while (rest)
        rest = std::move(rest->next);
}

void Piece::Save(ByteWriter& writer, int fieldWidth, int fieldHeight) const {
    // Only the head's position and rotation are written; the pieces behind it go out without
    // theirs. The head must have a record here.
    WriteF32(writer, static_cast<float>(record->x) / static_cast<float>(fieldWidth));
    WriteF32(writer, static_cast<float>(record->y) / static_cast<float>(fieldHeight));
    WriteI32(writer, record->rotation);
    WriteI32(writer, groupSize);
    for (const Piece* p = this; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        WriteI32(writer, r.index);
        for (const Corner& corner : r.corners) {
            WriteF32(writer, corner.x);
            WriteF32(writer, corner.y);
        }
        for (const SideRecord& side : r.sides) {
            WriteI32(writer, side.neighbour);
            WriteI32(writer, side.kind);
            for (float v : side.neck)
                WriteF32(writer, v);
            for (float v : side.head)
                WriteF32(writer, v);
        }
        WriteU32(writer, p->next ? 1u : 0u);
    }
}

// The target is for the head's record position, not the box. FrameStep acts on CommandMove alone,
// and a target equal to the present position counts as arrived at the next step.
void Piece::SetCommand(std::uint32_t code, int x, int y) {
    command = code;
    targetX = x;
    targetY = y;
}

void Piece::FrameStep(PieceContext& context, Host& host) {
    if (!record)
        return;
    if (groupSize == context.TotalPieces()) {
        // Turning shifts the record's position and homeX and homeY hold for rotation 0, so the
        // turns must come before the snap distance below is worked out. Rotation wraps at 4, so
        // three turns at most are needed.
        while (record->rotation != 0)
            Rotate();
        command = 0;
        context.SetAutoAssembling(false);
        context.SetFlightActive(false);
        context.SetToolbarBusy(true);
        MoveBy(context.PictureLeft() + record->homeX - record->x, context.PictureTop() + record->homeY - record->y);
        return;
    }
    if (command != CommandMove)
        return;
    // Arrival is noticed on the step after the last move. The command is cleared before JoinCheck,
    // and FitTopGroup follows it because a join can enlarge the group.
    if (targetX == record->x && targetY == record->y) {
        command = 0;
        context.JoinCheck();
        context.SetFlightActive(false);
        context.FitTopGroup();
        if (context.AutoAssembling())
            host.PostMessage(MsgKeyUp, 'J', 0);
        else
            context.SetToolbarBusy(true);
        return;
    }
    StepTowardsTarget();
}

void Piece::StepTowardsTarget() {
    // The clamp on each axis shortens the last step to land exactly on the target, which the
    // equality test in FrameStep relies on. From 250 right and 30 down the steps are (100, 30),
    // (100, 0) and (50, 0).
    MoveBy(std::clamp(targetX - record->x, -FlightStep, FlightStep),
           std::clamp(targetY - record->y, -FlightStep, FlightStep));
}

Piece* Piece::HitTest(int x, int y) {
    if (!record)
        return nullptr;
    const int rotation = record->rotation;
    for (const Piece* p = this; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        const int dx = x - r.x;
        const int dy = y - r.y;
        if (dx < 0 || dx >= r.width || dy < 0 || dy >= r.height || !r.mask)
            continue;
        // Outline pixels count as hits as well as inside ones.
        if (MaskByteAt(r, rotation, dx, dy) != 0)
            return this;
    }
    return nullptr;
}

void Piece::RotateAbout(int cx, int cy) {
    for (Piece* p = this; p; p = p->next.get()) {
        PieceRecord& r = *p->record;
        const int oldX = r.x;
        const int oldHeight = r.height;
        std::swap(r.width, r.height);
        // A point (x, y) turns to (cx + cy - y, cy - cx + x), so the old bottom edge becomes the
        // new left one. A 30 x 40 piece at (10, 20) turned about (50, 50) lands at (40, 10), sized
        // 40 x 30.
        r.x = cx + cy - r.y - oldHeight;
        r.y = cy - cx + oldX;
        // Only the neighbour indices move round with the turn; kind, head, neck and corners keep
        // their rotation 0 places.
        const std::int32_t oldTop = r.sides[SideTop].neighbour;
        r.sides[SideTop].neighbour = r.sides[SideLeft].neighbour;
        r.sides[SideLeft].neighbour = r.sides[SideBottom].neighbour;
        r.sides[SideBottom].neighbour = r.sides[SideRight].neighbour;
        r.sides[SideRight].neighbour = oldTop;
        const int oldBoxX = p->boxX;
        const int oldBoxHeight = p->boxHeight;
        std::swap(p->boxWidth, p->boxHeight);
        p->boxX = cx + cy - p->boxY - oldBoxHeight;
        p->boxY = cy - cx + oldBoxX;
        r.rotation = (r.rotation + 1) & 3;
    }
}

void Piece::Rotate() { RotateAbout(boxX + boxWidth / 2, boxY + boxHeight / 2); }

void Piece::MoveBy(int dx, int dy) {
    boxX += dx;
    boxY += dy;
    for (Piece* p = this; p; p = p->next.get()) {
        p->record->x += dx;
        p->record->y += dy;
    }
}

void Piece::KeepInField(int fieldWidth, int fieldHeight) {
    int dx = 0;
    // For a group that fits the field, at most one edge per axis can be outside. In a field 800
    // wide, a box at 750 and 100 wide moves by -50.
    if (boxX + boxWidth > fieldWidth)
        dx = fieldWidth - (boxX + boxWidth);
    else if (boxX < 0)
        dx = -boxX;
    int dy = 0;
    if (boxY + boxHeight > fieldHeight)
        dy = fieldHeight - (boxY + boxHeight);
    else if (boxY < 0)
        dy = -boxY;
    if (dx != 0 || dy != 0)
        MoveBy(dx, dy);
}

bool Piece::MostlyInside(int x0, int y0, int x1, int y1) const {
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    int inside = 0;
    int outside = 0;
    for (const Piece* p = this; p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        const int cx = r.x + r.width / 2;
        const int cy = r.y + r.height / 2;
        if (x0 < cx && cx < x1 && y0 < cy && cy < y1)
            ++inside;
        else
            ++outside;
    }
    return inside >= 1 && inside >= outside;
}

void Piece::Draw(Image* destination, const Image* picture) const { DrawIn(destination, picture, Everywhere); }

void Piece::DrawIn(Image* destination, const Image* picture, const Rect& clip) const {
    if (!record || !destination || !picture || !destination->bits || !picture->bits)
        return;
    // RotateAbout turns the whole chain together, so the head's rotation can pick one routine for
    // every piece.
    RoutinesFor(record->rotation).drawPieces(*this, *destination, *picture, clip);
}

void Piece::MarkOutline(std::uint8_t* map, int x0, int y0, int x1, int y1, int pitch, std::uint8_t flag) const {
    if (!record || !map)
        return;
    RoutinesFor(record->rotation).markOutline(*this, map, x0, y0, x1, y1, pitch, flag);
}

}  // namespace tolvi
