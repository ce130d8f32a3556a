// Moving groups: quarter turns, moves, keeping inside the field, flights, the finished snap, saving.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "core/ByteWriter.h"
#include "piece_fixture.h"
#include "platform/fake/FakeHost.h"

using namespace tolvi;

namespace {

// A group of three pieces in an L, with distinct neighbours on every side.
std::unique_ptr<Piece> ThreePieceGroup() {
    auto head = MakePiece(4, 3, std::vector<std::uint8_t>(12, 255), 0, 10, 20, 0, 0, 5);
    head->next = MakePiece(3, 5, std::vector<std::uint8_t>(15, 255), 0, 14, 20, 0, 0, 6);
    head->next->next = MakePiece(2, 2, std::vector<std::uint8_t>(4, 255), 0, 10, 23, 0, 0, 9);
    head->groupSize = 3;
    // MakePiece gives each piece its own rectangle as box, so the head's box has to be widened by
    // hand to hold all three: x runs from 10 to 14 + 3 = 17 and y from 20 to 20 + 5 = 25.
    head->boxX = 10;
    head->boxY = 20;
    head->boxWidth = 7;
    head->boxHeight = 5;
    int n = 100;
    for (Piece* p = head.get(); p; p = p->next.get())
        for (SideRecord& s : p->record->sides)
            s.neighbour = n++;
    return head;
}

// A flat copy of the box and then, in chain order, each piece's rectangle, rotation and
// neighbours. Equality compares the vectors, so the same pieces in another order count as a
// difference.
struct Snapshot {
    std::vector<int> values;
    explicit Snapshot(const Piece& head) {
        values = {head.boxX, head.boxY, head.boxWidth, head.boxHeight};
        for (const Piece* p = &head; p; p = p->next.get()) {
            const PieceRecord& r = *p->record;
            values.insert(values.end(), {r.x, r.y, r.width, r.height, r.rotation});
            for (const SideRecord& s : r.sides)
                values.push_back(s.neighbour);
        }
    }
    bool operator==(const Snapshot&) const = default;
};

// The formulas turn a rectangle, not a point: its bottom edge becomes its left edge, which is why
// the height is subtracted. The head goes to x = 13 + 22 - 20 - 3 = 12 and y = 22 - 13 + 10 = 19.
TEST(PieceTurn, AQuarterTurnMovesRecordsBoxAndNeighboursClockwise) {
    auto head = ThreePieceGroup();
    head->RotateAbout(13, 22);
    const PieceRecord& a = *head->record;
    // x' = cx + cy - y - h, y' = cy - cx + x.
    EXPECT_EQ(a.x, 13 + 22 - 20 - 3);
    EXPECT_EQ(a.y, 22 - 13 + 10);
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 4);
    EXPECT_EQ(a.rotation, 1);
    EXPECT_EQ(head->boxX, 13 + 22 - 20 - 5);
    EXPECT_EQ(head->boxY, 22 - 13 + 10);
    EXPECT_EQ(head->boxWidth, 5);
    EXPECT_EQ(head->boxHeight, 7);
    // New top from the old left, right from top, bottom from right, left from bottom.
    EXPECT_EQ(a.sides[SideTop].neighbour, 103);
    EXPECT_EQ(a.sides[SideRight].neighbour, 100);
    EXPECT_EQ(a.sides[SideBottom].neighbour, 101);
    EXPECT_EQ(a.sides[SideLeft].neighbour, 102);
    const PieceRecord& c = *head->next->next->record;
    EXPECT_EQ(c.x, 13 + 22 - 23 - 2);
    EXPECT_EQ(c.y, 22 - 13 + 10);
    EXPECT_EQ(c.rotation, 1);
    // Every piece still lies inside the group's box.
    for (const Piece* p = head.get(); p; p = p->next.get()) {
        EXPECT_GE(p->record->x, head->boxX);
        EXPECT_GE(p->record->y, head->boxY);
        EXPECT_LE(p->record->x + p->record->width, head->boxX + head->boxWidth);
        EXPECT_LE(p->record->y + p->record->height, head->boxY + head->boxHeight);
    }
}

// Two turns give x'' = 2cx - x - w and two more give x back exactly, since nothing is divided or
// rounded on the way.
TEST(PieceTurn, FourTurnsAboutOnePointReturnEverything) {
    for (const auto& [cx, cy] : {std::pair{13, 22}, std::pair{0, 0}, std::pair{-40, 300}, std::pair{11, 21}}) {
        auto head = ThreePieceGroup();
        const Snapshot before(*head);
        for (int turn = 0; turn < 4; ++turn) {
            head->RotateAbout(cx, cy);
            EXPECT_EQ(head->record->rotation, (turn + 1) % 4);
        }
        EXPECT_TRUE(Snapshot(*head) == before) << "about " << cx << "," << cy;
    }
}

TEST(PieceTurn, TurnedDrawingIsTheDrawingTurned) {
    // Drawing after a turn about (cx, cy) puts each pixel where the turn takes it.
    TestImage picture(5, 3, 0, 0);
    // Every picture pixel has a value of its own, 500 to 514, and none is the background's 7, so a
    // pixel drawn in the wrong place shows.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.Set(x, y, static_cast<std::uint16_t>(500 + y * 5 + x));
    TestImage before(30, 30, 0, 7), after(30, 30, 0, 7);
    auto head = MakePiece(5, 3, SampleMask(), 0, 8, 9);
    head->Draw(&before.image, &picture.image);
    const int cx = 12, cy = 14;
    head->RotateAbout(cx, cy);
    head->Draw(&after.image, &picture.image);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            if (before.At(x, y) == 7)
                continue;
            // A pixel turns as a rectangle of height 1, hence the - 1. Picture pixel (2, 0), drawn
            // first at (10, 9), must turn up at (26 - 9 - 1, 2 + 10) = (16, 12).
            EXPECT_EQ(after.At(cx + cy - y - 1, cy - cx + x), before.At(x, y)) << x << "," << y;
        }
}

// The centre comes from the group's box with halves rounded down, (10 + 3, 20 + 2) = (13, 22), not
// from the head piece, whose own centre is (12, 21).
TEST(PieceTurn, RotateTurnsAboutTheBoxCentre) {
    auto head = ThreePieceGroup();
    auto twin = ThreePieceGroup();
    head->Rotate();
    twin->RotateAbout(10 + 7 / 2, 20 + 5 / 2);
    EXPECT_TRUE(Snapshot(*head) == Snapshot(*twin));
}

class FieldTest : public ::testing::Test {
protected:
    std::int32_t playFieldWidth = 800;  // the play field a new game starts with
    std::int32_t playFieldHeight = 600;
};

struct Keep {
    int x, y, w, h, dx, dy;
};

TEST_F(FieldTest, KeepInFieldMovesTheWholeGroupBackInside) {
    // A box larger than the field lines up by its right and bottom edges. In the last case these
    // lie at 810 and 690 against 800 and 600, so the shift is -10 and -90 and the box ends at
    // (-20, -100).
    const Keep cases[] = {
        {10, 10, 100, 100, 0, 0},  // inside
        {-30, 50, 100, 100, 30, 0},  // past the left edge
        {750, -5, 100, 100, -50, 5},  // past the right and the top
        {0, 550, 100, 100, 0, -50},  // past the bottom
        {-50, 0, 900, 100, -50, 0},  // wider than the field: its right edge meets the field's
        {700, 0, 100, 100, 0, 0},  // exactly touching the right edge
        {-10, -10, 820, 700, -10, -90},  // larger both ways
    };
    for (const Keep& k : cases) {
        auto head = ThreePieceGroup();
        // Only the box is overwritten and the records stay put, so the shift has to follow from
        // the box alone and reach the pieces as a difference.
        head->boxX = k.x;
        head->boxY = k.y;
        head->boxWidth = k.w;
        head->boxHeight = k.h;
        const int recordX = head->next->record->x, recordY = head->next->record->y;
        head->KeepInField(playFieldWidth, playFieldHeight);
        EXPECT_EQ(head->boxX, k.x + k.dx) << k.x << "," << k.y;
        EXPECT_EQ(head->boxY, k.y + k.dy) << k.x << "," << k.y;
        EXPECT_EQ(head->next->record->x, recordX + k.dx);
        EXPECT_EQ(head->next->record->y, recordY + k.dy);
    }
}

TEST(PieceMove, MoveByMovesTheBoxAndEveryRecord) {
    auto head = ThreePieceGroup();
    head->MoveBy(-7, 3);
    EXPECT_EQ(head->boxX, 3);
    EXPECT_EQ(head->boxY, 23);
    EXPECT_EQ(head->record->x, 3);
    EXPECT_EQ(head->next->record->x, 7);
    EXPECT_EQ(head->next->next->record->y, 26);
}

// A centre is the corner plus half the size, rounded down. The group passes when at least half its
// centres lie strictly between the edges, so one of two is enough.
TEST(PieceMove, MostlyInsideCountsPieceCentres) {
    auto head = ThreePieceGroup();  // centres (12, 21), (15, 22), (11, 24)
    EXPECT_TRUE(head->MostlyInside(0, 0, 100, 100));
    EXPECT_TRUE(head->MostlyInside(100, 100, 0, 0));  // corners in any order
    EXPECT_FALSE(head->MostlyInside(0, 0, 14, 23));  // only (12, 21) inside: one against two
    EXPECT_TRUE(head->MostlyInside(0, 0, 16, 23));  // two against one
    auto single = MakePiece(2, 2, std::vector<std::uint8_t>(4, 255), 0, 0, 0);  // centre (1, 1)
    EXPECT_TRUE(single->MostlyInside(0, 0, 5, 5));
    EXPECT_FALSE(single->MostlyInside(1, 0, 5, 5));  // a centre on the edge is outside
    EXPECT_FALSE(single->MostlyInside(0, 0, 5, 1));
    auto pair = MakePiece(2, 2, std::vector<std::uint8_t>(4, 255), 0, 0, 0);
    pair->next = MakePiece(2, 2, std::vector<std::uint8_t>(4, 255), 0, 50, 50);
    EXPECT_TRUE(pair->MostlyInside(-5, -5, 10, 10));  // one in, one out
    EXPECT_FALSE(pair->MostlyInside(1, -5, 10, 10));  // the only centre inside lies on the edge
}

// Records what a flight asks of the play around it.
struct Play : PieceContext {
    // More than ThreePieceGroup holds, so a flight of that group ends as an ordinary one; the
    // finished-picture test lowers it to the group's size.
    int total = 10;
    bool assembling = false, flight = true;
    int joins = 0, fits = 0;
    // Keeps every call in order, so comparing with {1} checks the value and that there was just
    // one call.
    std::vector<int> busy;
    int TotalPieces() const override { return total; }
    bool AutoAssembling() const override { return assembling; }
    void SetAutoAssembling(bool on) override { assembling = on; }
    void SetFlightActive(bool on) override { flight = on; }
    void JoinCheck() override { ++joins; }
    void FitTopGroup() override { ++fits; }
    void SetToolbarBusy(bool enable) override { busy.push_back(enable); }
    int PictureLeft() const override { return 80; }
    int PictureTop() const override { return 60; }
};

class FlightTest : public ::testing::Test {
protected:
    FakeHost host;
    Play play;
};

TEST_F(FlightTest, AFlightMovesAtMostAHundredPixelsATickAndEndsOnArrival) {
    auto head = ThreePieceGroup();
    // The target (-240, 50) is for the head's record, and each axis has its own limit: y covers
    // its 30 in the first tick while x goes 100, 100 and then 50. Arrival is noticed one tick
    // later, when nothing is left to move, so the last position appears twice.
    head->SetCommand(CommandMove, 10 - 250, 20 + 30);
    const int expectedX[] = {-90, -190, -240, -240};
    const int expectedY[] = {50, 50, 50, 50};
    for (int tick = 0; tick < 4; ++tick) {
        head->FrameStep(play, host);
        EXPECT_EQ(head->record->x, expectedX[tick]) << "tick " << tick;
        EXPECT_EQ(head->record->y, expectedY[tick]) << "tick " << tick;
        EXPECT_EQ(play.joins, tick == 3 ? 1 : 0);
    }
    EXPECT_EQ(head->boxX, -240);
    EXPECT_EQ(head->next->record->x, -236);
    EXPECT_EQ(head->command, 0u);
    EXPECT_FALSE(play.flight);
    EXPECT_EQ(play.fits, 1);
    EXPECT_EQ(play.busy, std::vector<int>{1});
    EXPECT_TRUE(host.posted.empty());
    head->FrameStep(play, host);  // idle now
    EXPECT_EQ(play.joins, 1);
}

TEST_F(FlightTest, ArrivingDuringAssemblyAsksForTheNextJoin) {
    auto head = ThreePieceGroup();
    play.assembling = true;
    head->SetCommand(CommandMove, 10, 20);  // already there: the flight ends at once
    head->FrameStep(play, host);
    EXPECT_EQ(head->command, 0u);
    EXPECT_EQ(play.joins, 1);
    EXPECT_TRUE(play.busy.empty());
    // While assembling, an arrival leaves the toolbar alone and posts the key release that a
    // player's J would send, which keeps the chain of joins going.
    ASSERT_EQ(host.posted.size(), 1u);
    EXPECT_EQ(host.posted[0].message, MsgKeyUp);
    EXPECT_EQ(host.posted[0].wParam, WParam{'J'});
    EXPECT_EQ(host.posted[0].lParam, 0);
}

TEST_F(FlightTest, TheFinishedPictureTurnsUprightOntoItsPlace) {
    // Two pieces side by side in the picture, turned three quarter turns on the field.
    auto head = MakePiece(4, 3, std::vector<std::uint8_t>(12, 255), 0, 300, 200, 0, 0);
    head->next = MakePiece(4, 3, std::vector<std::uint8_t>(12, 255), 0, 304, 200, 4, 0);
    // A group as large as the puzzle takes another way through FrameStep: one frame sets it
    // upright and in place, without the hundred-pixel limit.
    head->groupSize = play.total = 2;
    head->boxWidth = 8;
    for (int turn = 0; turn < 3; ++turn)
        head->Rotate();
    head->SetCommand(CommandMove, 0, 0);
    play.assembling = true;
    head->FrameStep(play, host);
    EXPECT_EQ(head->record->rotation, 0);
    EXPECT_EQ(head->next->record->rotation, 0);
    // Each piece lands at the picture's corner plus its home, 80 + 0 and 80 + 4 across. The target
    // (0, 0) passed above does not show in the result.
    EXPECT_EQ(head->record->x, 80);
    EXPECT_EQ(head->record->y, 60);
    EXPECT_EQ(head->next->record->x, 84);
    EXPECT_EQ(head->next->record->y, 60);
    EXPECT_EQ(head->command, 0u);
    EXPECT_FALSE(play.assembling);
    EXPECT_FALSE(play.flight);
    EXPECT_EQ(play.busy, std::vector<int>{1});
    EXPECT_EQ(play.joins, 0);
    head->FrameStep(play, host);  // later frames change nothing
    EXPECT_EQ(head->record->x, 80);
}

TEST_F(FlightTest, NothingWithoutARecordOrACommand) {
    Piece bare;
    // This piece has no record, so FrameStep must return before reading one even though a move is
    // set.
    bare.SetCommand(CommandMove, 5, 5);
    bare.FrameStep(play, host);
    auto head = ThreePieceGroup();
    head->SetCommand(0x73746F70, 0, 0);  // any other code
    head->FrameStep(play, host);
    EXPECT_EQ(head->record->x, 10);
    EXPECT_EQ(play.joins + play.fits, 0);
    EXPECT_TRUE(play.busy.empty());
}

// Keeps what Save writes and reads it back lowest byte first. The readers do not check their
// offset, so the size is asserted before they are used.
struct Collected : ByteWriter {
    std::vector<std::uint8_t> bytes;
    bool WriteBytes(const void* data, std::size_t n) override {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return true;
    }
    std::uint32_t U32(std::size_t at) const {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    }
    float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }
};

TEST_F(FieldTest, SaveWritesTheGroupRecordInOrder) {
    auto head = MakePiece(2, 2, std::vector<std::uint8_t>(4, 255), 2, 200, 150, 0, 0, 17);
    head->next = MakePiece(2, 2, std::vector<std::uint8_t>(4, 255), 2, 202, 150, 0, 0, 18);
    head->groupSize = 2;
    PieceRecord& r = *head->record;
    for (int c = 0; c < 4; ++c)
        r.corners[c] = {0.1f * c, 0.2f * c};
    for (int s = 0; s < 4; ++s) {
        r.sides[s].neighbour = 40 + s;
        r.sides[s].kind = s == 1 ? -1 : s;
        for (int k = 0; k < 4; ++k)
            r.sides[s].head[k] = 1.0f + k, r.sides[s].neck[k] = 2.0f + k;
    }
    Collected out;
    head->Save(out, playFieldWidth, playFieldHeight);
    // Sixteen bytes for the group, then for each piece 4 for the index, 32 for the corners, 160
    // for four sides of 40 and 4 for the mark that says whether another follows: 16 + 2 * 200 =
    // 416.
    ASSERT_EQ(out.bytes.size(), 16u + 2 * (4 + 32 + 4 * 40 + 4));
    EXPECT_EQ(out.F32(0), 200.0f / 800.0f);
    EXPECT_EQ(out.F32(4), 150.0f / 600.0f);
    EXPECT_EQ(out.U32(8), 2u);  // rotation
    EXPECT_EQ(out.U32(12), 2u);  // group size
    EXPECT_EQ(out.U32(16), 17u);
    EXPECT_EQ(out.F32(16 + 4 + 3 * 8 + 4), 0.2f * 3);  // bottom-left y
    // The right side is the second of the four, so it starts at 16 + 4 + 32 + 40 = 92.
    const std::size_t right = 16 + 4 + 32 + 40;
    EXPECT_EQ(out.U32(right), 41u);
    EXPECT_EQ(out.U32(right + 4), 0xFFFFFFFFu);
    EXPECT_EQ(out.F32(right + 8), 2.0f);  // the neck comes first
    EXPECT_EQ(out.F32(right + 24), 1.0f);  // then the head
    EXPECT_EQ(out.F32(right + 36), 4.0f);
    const std::size_t first = 16 + 200;
    EXPECT_NE(out.U32(first - 4), 0u);  // another piece follows
    EXPECT_EQ(out.U32(first), 18u);
    EXPECT_EQ(out.U32(out.bytes.size() - 4), 0u);
}

}  // namespace
