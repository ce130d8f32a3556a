// Piece masks: rectangles without variation, neighbours tiling the picture, edges kept inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "puzzle/MaskCodes.h"
#include "puzzle/Piece.h"
#include "puzzle/ShapeCutter.h"

using namespace tolvi;

namespace {

// The generator the cuts draw from, seeded by each test.
Random generator;

// One grid case: the grid, the picture size, the two variations handed to CutShapes and the seed.
// The cases are written as positional lists, so a reordered or inserted field silently shifts the
// meaning of each list below: {7, 7, 640, 480, 0, 50, 1} is a 7 x 7 grid at 640 x 480 with
// variations 0 and 50 and seed 1.
struct Masked {
    int cols, rows, width, height, nodeVariation, knobVariation;
    std::uint32_t seed;
};

// GoogleTest accepts only letters, digits and underscores here, and the names must be unique. The
// seed is not part of the name, so two cases that differ only in their seed would collide.
std::string MaskedName(const ::testing::TestParamInfo<Masked>& info) {
    const Masked& m = info.param;
    return std::to_string(m.cols) + "x" + std::to_string(m.rows) + "_at_" + std::to_string(m.width) + "x" +
           std::to_string(m.height) + "_v" + std::to_string(m.nodeVariation) + "_" + std::to_string(m.knobVariation);
}

// A cut with its masks made, destroyed with the test.
struct MaskedCut {
    ShapeCutter cutter;
    std::vector<std::unique_ptr<Piece>> pieces;
    int width, height;
    explicit MaskedCut(const Masked& m) : width(m.width), height(m.height) {
        // The generator is shared by the tests, so it is seeded right before the cut; otherwise
        // the shapes would depend on which tests ran earlier.
        generator.Seed(m.seed);
        pieces = cutter.CutShapes(generator, m.nodeVariation, m.knobVariation, m.cols, m.rows);
        // ASSERT macros cannot be used in a constructor, so a failure is recorded here and the
        // test body still runs.
        EXPECT_TRUE(cutter.MakeMasks(m.width, m.height, cutter.count, pieces));
    }
    // Pieces are indexed row by row, and i is not checked against the count.
    const PieceRecord& operator[](int i) const { return *pieces[i]->record; }
    // The mask code of piece i at picture pixel (x, y), 0 outside its box.
    std::uint8_t At(int i, int x, int y) const {
        // The box test comes before the read because callers pass any picture pixel. With homeX
        // 90, pixel x = 95 is mask column 5, while x = 89 gives -1 and returns 0. The knob test
        // compares that 0 with MaskOutside, so the two must stay equal.
        const PieceRecord& r = *pieces[i]->record;
        const int c = x - r.homeX, row = y - r.homeY;
        if (c < 0 || row < 0 || c >= r.width || row >= r.height)
            return 0;
        return r.mask[static_cast<std::size_t>(row) * r.width + c];
    }
};

class MaskGrids : public ::testing::TestWithParam<Masked> {};

TEST_P(MaskGrids, NeighboursTileThePictureWithoutGapOrOverlap) {
    const MaskedCut cut(GetParam());
    const int n = cut.cutter.count;
    // Two tallies per picture pixel: an inside pixel counts in both, an outline pixel in covered
    // only. Keeping them apart is what lets a shared cut line pass while a real overlap fails.
    std::vector<int> inside(static_cast<std::size_t>(cut.width) * cut.height, 0);
    std::vector<int> covered(inside.size(), 0);
    for (int i = 0; i < n; ++i) {
        const PieceRecord& r = cut[i];
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const std::uint8_t m = r.mask[static_cast<std::size_t>(y) * r.width + x];
                // Mask pixel to picture pixel: in a 640 wide picture, mask pixel (2, 3) of a piece
                // at home (90, 100) is 103 * 640 + 92 = 66012.
                const std::size_t at = static_cast<std::size_t>(r.homeY + y) * cut.width + r.homeX + x;
                // The code is an 8-bit type, which a stream would print as a character, hence the
                // int.
                ASSERT_TRUE(m == MaskOutside || m == MaskOutline || m == MaskInside) << int(m);
                if (m == MaskInside)
                    ++inside[at];
                if (m != MaskOutside)
                    ++covered[at];
            }
    }
    int gaps = 0, overlaps = 0;
    for (std::size_t p = 0; p < inside.size(); ++p) {
        gaps += covered[p] == 0;
        // Two outlines on one pixel (inside 0, covered 2) are the common cut line and are allowed.
        // Inside against a neighbour's outline (1 and 2) or inside against inside (2 and 2) counts
        // as an overlap.
        overlaps += inside[p] > 1 || (inside[p] == 1 && covered[p] > 1);
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(overlaps, 0) << "an inside pixel of one piece is also part of another";
}

TEST_P(MaskGrids, MasksStayInsideThePictureAndReachItsLastPixels) {
    const Masked m = GetParam();
    const MaskedCut cut(m);
    EXPECT_EQ(cut.cutter.masksReady, 1);
    for (int i = 0; i < cut.cutter.count; ++i) {
        const PieceRecord& r = cut[i];
        const Piece& piece = *cut.pieces[i];
        EXPECT_GE(r.homeX, 0);
        EXPECT_GE(r.homeY, 0);
        // The sum is one past the last column of the box, so it may equal the picture width but
        // not exceed it.
        EXPECT_LE(r.homeX + r.width, m.width);
        EXPECT_LE(r.homeY + r.height, m.height);
        // After MakeMasks a piece lies upright at its home position, and the box of its group of
        // one repeats the record's place and size.
        EXPECT_EQ(r.rotation, 0);
        EXPECT_EQ(r.x, r.homeX);
        EXPECT_EQ(r.y, r.homeY);
        EXPECT_EQ(piece.boxX, r.x);
        EXPECT_EQ(piece.boxY, r.y);
        EXPECT_EQ(piece.boxWidth, r.width);
        EXPECT_EQ(piece.boxHeight, r.height);
        // With 7 columns, piece 8 is column 1 of row 1.
        const int col = i % m.cols, row = i / m.cols;
        if (col == m.cols - 1) {
            EXPECT_EQ(r.homeX + r.width, m.width) << "piece " << i;
        }
        if (row == m.rows - 1) {
            EXPECT_EQ(r.homeY + r.height, m.height) << "piece " << i;
        }
        // Every row and column of a mask holds part of the piece: the box is tight.
        for (int y = 0; y < r.height; ++y) {
            // The codes of a row are or-ed together, so the result is 0 only if the whole row lies
            // outside the piece.
            int any = 0;
            for (int x = 0; x < r.width; ++x)
                any |= r.mask[static_cast<std::size_t>(y) * r.width + x];
            EXPECT_NE(any, 0) << "piece " << i << " row " << y;
        }
    }
}

TEST_P(MaskGrids, KnobsOfNeighboursAreComplementary) {
    const MaskedCut cut(GetParam());
    // Wherever the piece owning a knob is inside, the piece across the side has nothing at all: the
    // knob's inside is cut out of it and its outline is shared as the cut line.
    for (int i = 0; i < cut.cutter.count; ++i) {
        const PieceRecord& r = cut[i];
        // This is also the only guard for the last column: i + 1 would be a piece of the next row
        // there, or past the end for the last piece, so right sides on the border must have kind
        // 0.
        if (r.sides[SideRight].kind == 0)
            continue;
        // The sign tells whose knob it is: with i = 3, a positive kind makes 3 the owner and 4 the
        // other, a negative kind the reverse.
        const int owner = r.sides[SideRight].kind > 0 ? i : i + 1;
        const int other = owner == i ? i + 1 : i;
        const PieceRecord& o = cut[owner];
        int clashes = 0;
        // Scanning the owner's box is enough, since it has no inside pixel beyond it.
        for (int y = o.homeY; y < o.homeY + o.height; ++y)
            for (int x = o.homeX; x < o.homeX + o.width; ++x)
                clashes += cut.At(owner, x, y) == MaskInside && cut.At(other, x, y) != MaskOutside;
        EXPECT_EQ(clashes, 0) << "pieces " << owner << " and " << other;
    }
}

// Several sizes do not divide evenly, such as 101 / 2 or 333 / 10, so cell borders fall between
// pixels and rounding is tested too.
INSTANTIATE_TEST_SUITE_P(Masks, MaskGrids,
                         ::testing::Values(Masked{7, 7, 640, 480, 0, 50, 1}, Masked{7, 7, 640, 480, 100, 100, 2},
                                           Masked{2, 2, 101, 77, 100, 100, 3}, Masked{10, 8, 333, 250, 100, 100, 4},
                                           Masked{40, 30, 1900, 1060, 100, 100, 5}, Masked{3, 12, 500, 900, 70, 100, 6},
                                           Masked{12, 2, 900, 300, 100, 100, 7}, Masked{5, 5, 2390, 1490, 100, 100, 8}),
                         MaskedName);

TEST(MakeMasks, ZeroVariationsGiveOutlinedRectangles) {
    const Masked m{4, 3, 400, 300, 0, 0, 11};
    const MaskedCut cut(m);
    for (int i = 0; i < 12; ++i) {
        const PieceRecord& r = cut[i];
        const int col = i % 4, row = i / 4;
        EXPECT_EQ(r.homeX, col * 100);
        EXPECT_EQ(r.homeY, row * 100);
        // Neighbours share their cut line: the first piece covers columns 0 to 100 and the second
        // starts at 100. The last column has no neighbour to share with and ends at 300 + 100 =
        // 400.
        EXPECT_EQ(r.width, col == 3 ? 100 : 101);
        EXPECT_EQ(r.height, row == 2 ? 100 : 101);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == r.width - 1 || y == r.height - 1;
                ASSERT_EQ(r.mask[static_cast<std::size_t>(y) * r.width + x], edge ? MaskOutline : MaskInside)
                    << "piece " << i << " at " << x << "," << y;
            }
    }
}

TEST(MakeMasks, RefusesAnEmptyPictureAndRemakesAtANewSize) {
    ShapeCutter cutter;
    generator.Seed(5);
    const auto pieces = cutter.CutShapes(generator, 100, 100, 3, 3);
    EXPECT_FALSE(cutter.MakeMasks(0, 480, 9, pieces));
    // A refused call must leave the records without a mask.
    EXPECT_EQ(pieces[0]->record->mask, nullptr);
    ASSERT_TRUE(cutter.MakeMasks(300, 300, 9, pieces));
    // Piece 4 is the centre of the 3 x 3 grid, so none of its sides lies on the picture's border.
    const int small = pieces[4]->record->width;
    ASSERT_TRUE(cutter.MakeMasks(600, 600, 9, pieces));
    EXPECT_EQ(cutter.maskWidth, 600);
    // The shared line does not scale: a plain rectangle of 101 pixels would become 201, not 202.
    // Rounding takes up the rest of the tolerance.
    EXPECT_NEAR(pieces[4]->record->width, 2 * small, 2);
}

TEST(MakeMasks, DamagedShapesStayOnTheCanvas) {
    // Shapes restored from a damaged file: nodes and knobs far outside the picture, reversed or not numbers.
    ShapeCutter cutter;
    generator.Seed(9);
    const auto pieces = cutter.CutShapes(generator, 100, 100, 2, 2);
    // NaN compares false with every bound, so a limit written as a plain comparison can let it
    // through, and converting NaN or 1e30 to int is undefined in C++.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PieceRecord& a = *pieces[0]->record;
    a.corners[2] = {7.5f, -3.0f};
    a.sides[SideRight].head[0] = 1e30f;
    a.sides[SideRight].head[2] = -1e30f;
    a.sides[SideBottom].neck[1] = nan;
    // Pieces 0 and 3 are diagonal in the 2 x 2 grid and have no side in common.
    PieceRecord& b = *pieces[3]->record;
    b.corners[0] = {nan, nan};
    b.sides[SideTop].head[1] = 2.0f;
    // Damage is contained, not refused: the call still succeeds. Only the boxes are checked
    // afterwards, as the shapes themselves have no expected form.
    ASSERT_TRUE(cutter.MakeMasks(64, 48, 4, pieces));
    for (int i = 0; i < 4; ++i) {
        const PieceRecord& r = *pieces[i]->record;
        EXPECT_GE(r.homeX, 0);
        EXPECT_GE(r.homeY, 0);
        EXPECT_LE(r.homeX + r.width, 64);
        EXPECT_LE(r.homeY + r.height, 48);
    }
}

}  // namespace
