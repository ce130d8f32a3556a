// A group's pixel routines under the four rotations: drawing, hit testing, outline marks and shadows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/PixelFormat.h"
#include "piece_fixture.h"

using namespace tolvi;

namespace {

// The value 4660 lies outside what NumberedPicture yields here (1000 to 2501) and is not the 0
// that outline pixels become, so an untouched pixel cannot pass for a drawn one.
constexpr std::uint16_t Background = 0x1234;

// Picture pixels that tell their position: 1000 + y * 64 + x.
TestImage NumberedPicture(int w, int h) {
    // The third argument is the count of extra pixels at the end of each row, the fourth the fill.
    // Positions stay unique only while w is at most 64, since a row advances the value by 64.
    TestImage picture(w, h, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.Set(x, y, static_cast<std::uint16_t>(1000 + y * 64 + x));
    return picture;
}

// One test parameter: quarter turns from 0 to 3, and the field position of the turned mask's top
// left corner, which may be negative or past the field.
struct Placement {
    int rotation, x, y;
};

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) {
    // Test names may hold only letters, digits and underscores, so a minus sign becomes "m": {2,
    // -9, 19} gives "turn2_at_m9_19".
    auto n = [](int v) { return v < 0 ? std::string("m").append(std::to_string(-v)) : std::to_string(v); };
    return "turn" + std::to_string(info.param.rotation) + "_at_" + n(info.param.x) + "_" + n(info.param.y);
}

class PieceDraws : public ::testing::TestWithParam<Placement> {};

// A 19 x 6 mask whose rows are wider than the eight bytes the routines take at once: a row wholly
// inside, one wholly outside, and rows mixing every code.
const std::vector<std::uint8_t>& WideMask() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::uint8_t> mask = [] {
        std::vector<std::uint8_t> m(19 * 6);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 19; ++c) {
                std::uint8_t v = 0;
                // The tests run in order and the first match wins. In row 2, column 0 gives 255,
                // column 7 gives 160 (49 + 6 = 55, a multiple of 11), column 9 gives 200 and
                // column 3 stays 0.
                if (r == 0 || (c + r) % 13 < 5)
                    v = 255;
                else if ((c * 7 + r * 3) % 11 == 0)
                    v = 160;
                else if (c % 17 == 9)
                    v = 200;
                // Row 1 is cleared here whatever the pattern chose, which makes it the row wholly
                // outside.
                m[r * 19 + c] = r == 1 ? 0 : v;
            }
        return m;
    }();
    return mask;
}

// A 19 x 18 mask, longer than eight bytes both ways: squares of eight by eight wholly inside, wholly
// outside and mixed, and every code beyond them.
const std::vector<std::uint8_t>& TallMask() {
    static const std::vector<std::uint8_t> mask = [] {
        std::vector<std::uint8_t> m(19 * 18);
        for (int r = 0; r < 18; ++r)
            for (int c = 0; c < 19; ++c) {
                // The pattern for the whole mask, of which only the part outside the three squares
                // below survives. In row 1, column 16 gives 160 (83 % 7 is 6, 18 % 9 is 0), column
                // 17 gives 0 and column 18 gives 255.
                std::uint8_t v = (c * 5 + r * 3) % 7 < 3 ? 255 : (c + 2 * r) % 9 == 0 ? 160 : 0;
                if (r < 8 && c < 8)
                    v = 255;
                if (r < 8 && c >= 8 && c < 16)
                    v = 0;
                // The mixed square is solid but for one outline byte in each row, on the diagonal:
                // row 8 has it in column 0, row 15 in column 7. A swap or mirroring of columns
                // within the eight would move it.
                if (r >= 8 && r < 16 && c < 8)
                    v = c == r - 8 ? 160 : 255;
                m[r * 19 + c] = v;
            }
        return m;
    }();
    return mask;
}

// What drawing the group must give, pixel by pixel from the rotation's placement of each mask byte.
TestImage ExpectedDrawing(const Piece& head, const TestImage& picture, int W, int H) {
    // The padding of three pixels holds Background too and is never set below, so callers that
    // compare up to W + 3 also catch writes past the end of a row.
    TestImage expected(W, H, 3, Background);
    for (const Piece* piece = &head; piece; piece = piece->next.get()) {
        const PieceRecord& r = *piece->record;
        // The record holds the size after the turn while the mask stays in unturned order, so odd
        // rotations swap the sides back. A 5 x 3 mask turned once has a record of 3 x 5 and still
        // reads with w0 = 5, h0 = 3.
        const int w0 = (r.rotation & 1) ? r.height : r.width;
        const int h0 = (r.rotation & 1) ? r.width : r.height;
        for (int row = 0; row < h0; ++row)
            for (int c = 0; c < w0; ++c) {
                int dx, dy;
                // Turned takes the unturned column and row with the turned size, and returns the
                // offset inside the turned box. For one turn of a 5 x 3 mask, (0, 0) lands at (2,
                // 0).
                Turned(r.rotation, c, row, r.width, r.height, dx, dy);
                const int x = r.x + dx, y = r.y + dy;
                const std::uint8_t m = r.mask[row * w0 + c];
                if (x < 0 || y < 0 || x >= W || y >= H || m == 0)
                    continue;
                // Code 160 is drawn as 0 and every other nonzero code, 200 included, copies the
                // picture. The source position is home plus the unturned offset, so the rotation
                // moves only the target. Where pieces overlap, the later one in the chain wins.
                expected.Set(x, y, m == 160 ? 0 : picture.At(r.homeX + c, r.homeY + row));
            }
    }
    return expected;
}

TEST_P(PieceDraws, CopiesThePictureThroughTheTurnedMaskClippedToTheDestination) {
    const Placement p = GetParam();
    const TestImage picture = NumberedPicture(30, 12);
    constexpr int W = 30, H = 24;
    TestImage destination(W, H, 3, Background);
    // A group of two pieces: the small sample mask and a wide one homed elsewhere in the picture.
    auto head = MakePiece(5, 3, SampleMask(), p.rotation, p.x, p.y, 2, 1);
    // The masks may overlap, so this also fixes the drawing order along the chain. The home (9, 5)
    // keeps all 19 x 6 pixels inside the 30 x 12 picture, ending at column 27 and row 10; a piece
    // reaching past it would not be drawn.
    head->next = MakePiece(19, 6, WideMask(), p.rotation, p.x + 6, p.y - 1, 9, 5);
    head->Draw(&destination.image, &picture.image);

    const TestImage expected = ExpectedDrawing(*head, picture, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W + 3; ++x)
            ASSERT_EQ(destination.At(x, y), expected.At(x, y)) << "at " << x << "," << y;
}

TEST_P(PieceDraws, CopiesALargeMaskThroughEveryTurnClippedToTheDestination) {
    const Placement p = GetParam();
    const TestImage picture = NumberedPicture(30, 24);
    constexpr int W = 34, H = 30;
    TestImage destination(W, H, 3, Background);
    // From home (5, 3) the mask reads picture columns 5 to 23 and rows 3 to 20, inside the 30 x 24
    // picture, so only the destination clips.
    auto head = MakePiece(19, 18, TallMask(), p.rotation, p.x, p.y, 5, 3);
    head->Draw(&destination.image, &picture.image);

    const TestImage expected = ExpectedDrawing(*head, picture, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W + 3; ++x)
            ASSERT_EQ(destination.At(x, y), expected.At(x, y)) << "at " << x << "," << y;
}

TEST_P(PieceDraws, DrawnInBandsOrTilesIsDrawnWhole) {
    const Placement p = GetParam();
    const TestImage picture = NumberedPicture(30, 24);
    constexpr int W = 34, H = 30;
    auto head = MakePiece(19, 18, TallMask(), p.rotation, p.x, p.y, 5, 3);
    head->next = MakePiece(5, 3, SampleMask(), p.rotation, p.x + 2, p.y + 20, 1, 1);
    TestImage whole(W, H, 3, Background);
    // The reference is the routine's own undivided drawing; the tests above check that against the
    // mask itself.
    head->Draw(&whole.image, &picture.image);
    // Bands of rows and tiles of both rows and columns that split squares of eight anywhere, and that
    // reach past the image.
    for (const int band : {1, 3, 8, 11}) {
        for (const bool tiles : {false, true}) {
            TestImage banded(W, H, 3, Background);
            // Starting at -band puts the first band wholly above the image, and running to H +
            // band puts the last wholly below. With band 8 the starts are -8, 0, 8, 16, 24 and 32
            // for a height of 30. Both must draw nothing.
            for (int from = -band; from < H + band; from += band) {
                if (!tiles) {
                    head->DrawIn(&banded.image, &picture.image, {0, from, W, from + band});
                    continue;
                }
                // Neighbouring tiles share an edge coordinate, the right of one being the left of
                // the next, so together they cover the image without a gap.
                for (int left = -band; left < W + band; left += band)
                    head->DrawIn(&banded.image, &picture.image, {left, from, left + band, from + band});
            }
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W + 3; ++x)
                    ASSERT_EQ(banded.At(x, y), whole.At(x, y))
                        << (tiles ? "tile " : "band ") << band << " at " << x << "," << y;
        }
    }
}

TEST_P(PieceDraws, MarksOutlinePixelsInsideTheRectangleOnly) {
    const Placement p = GetParam();
    auto head = MakePiece(5, 3, SampleMask(), p.rotation, p.x, p.y);
    // The map starts at 4, not 0, to show that the mark is combined with the bits already there: a
    // marked byte must become 5, not 1.
    std::vector<std::uint8_t> map(20 * 12, 4);
    const int x0 = 1, y0 = 1, x1 = 9, y1 = 6;
    head->MarkOutline(map.data(), x0, y0, x1, y1, 20, 1);
    const PieceRecord& r = *head->record;
    std::vector<std::uint8_t> expected(20 * 12, 4);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 5; ++c) {
            int dx, dy;
            Turned(p.rotation, c, row, r.width, r.height, dx, dy);
            const int x = r.x + dx, y = r.y + dy;
            // The rectangle includes its last column and row, 9 and 6. The bounds are tested
            // before the map is indexed, which matters because placements may lie outside the 20 x
            // 12 map. Solid bytes of 255 leave no mark.
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1 && SampleMask()[row * 5 + c] == 160)
                expected[y * 20 + x] |= 1;
        }
    EXPECT_EQ(map, expected);
}

TEST_P(PieceDraws, HitsWhereTheTurnedMaskIsNotEmpty) {
    const Placement p = GetParam();
    auto head = MakePiece(5, 3, SampleMask(), p.rotation, p.x, p.y);
    const PieceRecord& r = *head->record;
    std::set<std::pair<int, int>> solid;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 5; ++c) {
            int dx, dy;
            Turned(p.rotation, c, row, r.width, r.height, dx, dy);
            // Outline bytes count as hits just like solid ones; only 0 lets the point through.
            if (SampleMask()[row * 5 + c] != 0)
                solid.insert({p.x + dx, p.y + dy});
        }
    // The scan leaves at least two pixels around the turned box, which is 5 x 3 or 3 x 5, so hits
    // just outside it are caught. Negative positions are probed too: hit testing is not clipped to
    // a field.
    for (int y = p.y - 2; y < p.y + 7; ++y)
        for (int x = p.x - 2; x < p.x + 7; ++x)
            EXPECT_EQ(head->HitTest(x, y), solid.count({x, y}) ? head.get() : nullptr) << "at " << x << "," << y;
}

// Each turn is placed wholly inside, across the top left, and further to the right and down. The
// last two put the pieces wholly left of and wholly below the destinations, where nothing may be
// drawn.
INSTANTIATE_TEST_SUITE_P(Pieces, PieceDraws,
                         ::testing::Values(Placement{0, 3, 2}, Placement{1, 3, 2}, Placement{2, 3, 2},
                                           Placement{3, 3, 2}, Placement{0, -2, -1}, Placement{1, -2, -1},
                                           Placement{2, -1, -3}, Placement{3, -2, -2}, Placement{0, 9, 7},
                                           Placement{1, 10, 5}, Placement{2, 8, 7}, Placement{3, 10, 6},
                                           Placement{0, 17, 20}, Placement{1, 22, 14}, Placement{2, -9, 19},
                                           Placement{3, 20, -12}, Placement{1, -40, 0}, Placement{2, 0, 40}),
                         PlacementName);

TEST(PieceHitTest, TurnedOnceTheFirstMaskByteLiesAtTheTopRight) {
    // Only mask index 0 (column 0, row 0 unturned) is set; then only the last unturned row's first byte.
    std::vector<std::uint8_t> first(15, 0), lastRow(15, 0);
    first[0] = 255;
    // Index 10 is row 2, column 0. One turn sends the last row to the left column, so this byte
    // becomes the top left pixel.
    lastRow[2 * 5] = 160;
    auto a = MakePiece(5, 3, first, 1, 10, 20);
    auto b = MakePiece(5, 3, lastRow, 1, 10, 20);
    const int w = a->record->width;  // 3 after the turn
    for (int y = 20; y < 25; ++y)
        for (int x = 10; x < 13; ++x) {
            EXPECT_EQ(a->HitTest(x, y) != nullptr, x == 10 + w - 1 && y == 20) << x << "," << y;
            EXPECT_EQ(b->HitTest(x, y) != nullptr, x == 10 && y == 20) << x << "," << y;
        }
}

TEST(PieceHitTest, AnyPieceOfTheChainAnswersForTheHead) {
    auto head = MakePiece(2, 2, {255, 255, 255, 255}, 0, 0, 0);
    head->next = MakePiece(2, 2, {255, 0, 0, 255}, 0, 10, 10);
    Piece* second = head->next.get();
    // The point lies in the second piece, yet the head is returned: callers get the group, not the
    // piece that was hit.
    EXPECT_EQ(head->HitTest(11, 11), head.get());
    EXPECT_EQ(head->HitTest(11, 10), nullptr);
    EXPECT_EQ(second->HitTest(1, 1), nullptr);  // a piece answers for its own chain only
}

TEST(PieceDraw, ReadsRowsAndColumnsByThePitch) {
    // A picture with a padded pitch and a wide destination pitch: every row must be stepped by pitch.
    TestImage picture(4, 4, 5, 0);
    // The padding keeps the fill 0, and pixels spell their position as 1yx: 123 is column 3, row
    // 2. A step by width instead of pitch would give 0 or a shifted number.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.Set(x, y, static_cast<std::uint16_t>(100 + y * 10 + x));
    TestImage destination(6, 6, 7, Background);
    auto head = MakePiece(3, 2, {255, 255, 255, 255, 255, 255}, 1, 1, 1, 1, 2);
    head->Draw(&destination.image, &picture.image);
    // Turned once, unturned row 0 runs down the right column, row 1 down the left one.
    EXPECT_EQ(destination.At(2, 1), 121);
    EXPECT_EQ(destination.At(2, 3), 123);
    EXPECT_EQ(destination.At(1, 1), 131);
    EXPECT_EQ(destination.At(1, 3), 133);
    EXPECT_EQ(destination.At(3, 1), Background);
}

TEST(PieceDraw, SkipsAPieceWhoseHomeLiesOutsideThePicture) {
    const TestImage picture = NumberedPicture(4, 4);
    TestImage destination(8, 8, 0, Background);
    // The piece is left out as a whole, not clipped to the columns that exist, so even the pixels
    // with a valid source stay Background.
    auto head = MakePiece(5, 3, SampleMask(), 0, 0, 0, 0, 2);  // 5 wide from column 0 of a 4-wide picture
    head->Draw(&destination.image, &picture.image);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(destination.At(x, y), Background);
}

// The pixels the shadow must darken: the silhouette moved by d, minus the group itself, cut to the field.
std::set<std::pair<int, int>> ExpectedShadow(const Piece& head, int d, int fieldW, int fieldH) {
    // The pixels of all pieces are gathered first, because a piece must not be darkened by the
    // shadow of another in its group.
    std::set<std::pair<int, int>> own;
    for (const Piece* piece = &head; piece; piece = piece->next.get()) {
        const PieceRecord& r = *piece->record;
        const int w0 = (r.rotation & 1) ? r.height : r.width;
        const int h0 = (r.rotation & 1) ? r.width : r.height;
        for (int row = 0; row < h0; ++row)
            for (int c = 0; c < w0; ++c) {
                int dx, dy;
                Turned(r.rotation, c, row, r.width, r.height, dx, dy);
                if (r.mask[row * w0 + c] != 0)
                    own.insert({r.x + dx, r.y + dy});
            }
    }
    std::set<std::pair<int, int>> shadow;
    // The field limits apply to the shifted pixel, not to its origin, so a part left of or above
    // the field still casts. With d = 15, a pixel at (-3, -2) darkens (12, 13).
    for (const auto& [x, y] : own)
        if (!own.count({x + d, y + d}) && x + d >= 0 && y + d >= 0 && x + d < fieldW && y + d < fieldH)
            shadow.insert({x + d, y + d});
    return shadow;
}

// Expects a field that started at 0xFFFF throughout. A pixel reached by the shadows of two pieces
// must be halved once, not twice.
void ExpectShadow(const TestImage& field, const std::set<std::pair<int, int>>& shadow) {
    for (int y = 0; y < field.image.height; ++y)
        for (int x = 0; x < field.image.width; ++x)
            ASSERT_EQ(field.At(x, y), shadow.count({x, y}) ? Halve(0xFFFF) : 0xFFFF) << "at " << x << "," << y;
}

class PieceShadows : public ::testing::TestWithParam<Placement> {};

TEST_P(PieceShadows, DarkenTheShiftedSilhouetteOutsideTheGroup) {
    const Placement p = GetParam();
    TestImage field(40, 30, 2, 0xFFFF);
    // One byte per pixel, with the field's 40 x 30 enlarged by 16 each way, the limit of the
    // shadow offset. The vector holds the memory that shadowMask points to, so it must outlive the
    // call.
    std::vector<std::uint8_t> scratch(56 * 46);
    Image shadowMask;
    shadowMask.bits = scratch.data();
    shadowMask.width = shadowMask.pitch = 56;
    shadowMask.height = 46;
    // Two pieces of a 100-piece puzzle: the offset is 16 x 98 / 100 = 15.
    auto head = MakePiece(5, 3, SampleMask(), p.rotation, p.x, p.y);
    head->next = MakePiece(2, 2, {255, 160, 0, 255}, p.rotation, p.x + 4, p.y + 4);
    head->groupSize = 2;
    // The box must cover both pieces in every turn: the second starts at 4 and is 2 wide, which
    // gives 6, and the first reaches at most 5.
    head->boxWidth = 6;
    head->boxHeight = 6;
    head->DrawShadow(&field.image, &shadowMask, 100);
    ExpectShadow(field, ExpectedShadow(*head, 15, 40, 30));
    EXPECT_EQ(shadowMask.width, 56);  // the caller's scratch keeps its size
    EXPECT_EQ(shadowMask.height, 46);
}

// At (20, 14) the shadow would fill columns 35 to 40 and rows 29 to 34, so the field's right and
// bottom edges cut it. At (-12, 5) the group is wholly off the field, but its shadow falls inside.
INSTANTIATE_TEST_SUITE_P(Pieces, PieceShadows,
                         ::testing::Values(Placement{0, 2, 3}, Placement{1, 2, 3}, Placement{2, 2, 3},
                                           Placement{3, 2, 3}, Placement{0, 20, 14}, Placement{1, 21, 13},
                                           Placement{2, -3, -2}, Placement{3, -12, 5}),
                         PlacementName);

TEST(PieceShadow, NoneForTheWholePuzzleOrANearlyWholeGroup) {
    for (int groupSize : {100, 95}) {  // 16 x 5 / 100 is 0: the group covers its own silhouette
        TestImage field(20, 20, 0, 0xFFFF);
        std::vector<std::uint8_t> scratch(36 * 36);
        Image shadowMask;
        shadowMask.bits = scratch.data();
        shadowMask.width = shadowMask.pitch = shadowMask.height = 36;
        auto head = MakePiece(5, 3, SampleMask(), 0, 2, 2);
        head->groupSize = groupSize;
        head->DrawShadow(&field.image, &shadowMask, 100);
        // An empty set demands that every pixel is still 0xFFFF.
        ExpectShadow(field, {});
    }
}

TEST(PieceShadow, AGroupLargerThanTheScratchStillCastsItsShadow) {
    // A turned long group can outgrow the field's shadow mask; it gets a larger scratch, not no shadow.
    TestImage small(60, 20, 0, 0xFFFF), large(60, 20, 0, 0xFFFF);
    std::vector<std::uint8_t> tiny(4), roomy(100 * 100);
    Image tinyMask, roomyMask;
    tinyMask.bits = tiny.data();
    tinyMask.width = tinyMask.pitch = tinyMask.height = 2;
    roomyMask.bits = roomy.data();
    roomyMask.width = roomyMask.pitch = roomyMask.height = 100;
    std::vector<std::uint8_t> bar(50 * 4, 255);
    // With 4 pieces in the puzzle the offset is 16 x 3 / 4 = 12. The shadow takes rows 13 to 16
    // and columns 13 to 62, of which the field keeps those up to 59.
    auto head = MakePiece(50, 4, bar, 0, 1, 1);
    head->DrawShadow(&small.image, &tinyMask, 4);
    head->DrawShadow(&large.image, &roomyMask, 4);
    ExpectShadow(small, ExpectedShadow(*head, 12, 60, 20));
    EXPECT_EQ(small.storage, large.storage);
    EXPECT_EQ(tinyMask.width, 2);
}

}  // namespace

namespace {

TEST(PaintBackground, SolidColourUnlessAPictureIsToBeTiledOrStretched) {
    // The tile has one padding pixel of 0 per row; a 0 in the field would show that padding was
    // read as picture.
    TestImage tile(2, 2, 1, 0);
    tile.Set(0, 0, 1), tile.Set(1, 0, 2), tile.Set(0, 1, 3), tile.Set(1, 1, 4);
    const Image empty;
    struct Case {
        const Image* background;
        std::uint32_t solid, tiled;
        std::uint16_t expected[3][5];  // the first three rows of a 5 x 4 field
    };
    // A null or empty picture gives the colour 9, and a nonzero solid wins over tiled. Stretching
    // picks the source column x * 2 / 5, so columns 0 to 2 show the first and 3 to 4 the second;
    // rows use y * 2 / 4.
    const Case cases[] = {
        {nullptr, 0, 1, {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}}},
        {&empty, 0, 1, {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}}},
        {&tile.image, 1, 1, {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}}},
        {&tile.image, 0, 1, {{1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}}},
        {&tile.image, 0, 0, {{1, 1, 1, 2, 2}, {1, 1, 1, 2, 2}, {3, 3, 3, 4, 4}}},
    };
    for (const Case& c : cases) {
        // The fill 0x7777 appears in no expected row, so a pixel left unpainted fails.
        TestImage field(5, 4, 1, 0x7777);
        Piece::PaintBackground(&field.image, c.background, 9, c.solid, c.tiled);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(field.At(x, y), c.expected[y][x])
                    << "solid " << c.solid << " tiled " << c.tiled << " at " << x << "," << y;
    }
}

TEST(PieceDraw, APieceFarRightOnALargeFieldDrawsHitsAndCastsItsShadowThere) {
    // Fields wider and taller than 2000 pixels hold no special case.
    constexpr int W = 2400, H = 1500;
    const TestImage picture = NumberedPicture(30, 12);
    TestImage field(W, H, 0, 0xFFFF);
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(W + ShadowMargin) * (H + ShadowMargin));
    Image shadowMask;
    shadowMask.bits = scratch.data();
    shadowMask.width = shadowMask.pitch = W + ShadowMargin;
    shadowMask.height = H + ShadowMargin;
    auto head = MakePiece(19, 6, WideMask(), 1, 2300, 1450, 9, 5);
    head->DrawShadow(&field.image, &shadowMask, 2);
    head->Draw(&field.image, &picture.image);
    const PieceRecord& r = *head->record;
    int hits = 0, shadowed = 0;
    // The window holds the turned piece, columns 2300 to 2305 and rows 1450 to 1468, and its
    // shadow, 8 further each way. Scanning the whole field would only cost time.
    for (int y = 1440; y < H; ++y)
        for (int x = 2290; x < 2330; ++x) {
            hits += head->HitTest(x, y) != nullptr;
            shadowed += field.At(x, y) == Halve(0xFFFF);
        }
    int solid = 0;
    for (std::uint8_t m : WideMask())
        solid += m != 0;
    // Equal counts mean that every nonzero mask byte is hit once and nothing else in the window
    // answers.
    EXPECT_EQ(hits, solid);
    EXPECT_GT(shadowed, 0);
    EXPECT_EQ(field.At(r.x + r.width - 1, r.y), picture.At(9, 5));  // unturned (0, 0), turned once
}

}  // namespace
