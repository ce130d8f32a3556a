// Cutting piece outlines: border and inner sides, shared nodes, the draw order and a reference cut.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "puzzle/Piece.h"
#include "puzzle/ShapeCutter.h"

using namespace tolvi;

namespace {

// The generator the cuts draw from, seeded by each test.
Random generator;

// A cut's pieces, destroyed with the test.
struct Cut {
    ShapeCutter cutter;
    std::vector<std::unique_ptr<Piece>> pieces;
    // Seeding has to come before CutShapes, which draws from the shared generator. Construction
    // leaves the generator just past the cut's last draw, so a test can read the next value to
    // check how many draws were made.
    Cut(int nodeVariation, int knobVariation, int cols, int rows, std::uint32_t seed) {
        generator.Seed(seed);
        pieces = cutter.CutShapes(generator, nodeVariation, knobVariation, cols, rows);
    }
    // The reference points into the piece's own record and is valid only while this Cut holds the
    // piece; the index is not range checked.
    const PieceRecord& operator[](int i) const { return *pieces[i]->record; }
};

// The generator's state after n draws from seed, through the generator itself.
int NextAfter(std::uint32_t seed, int n) {
    // Discards n draws and returns draw n + 1. It reseeds the shared generator, so a caller must
    // read the value it wants to compare beforehand.
    generator.Seed(seed);
    for (int i = 0; i < n; ++i)
        generator.Next();
    return generator.Next();
}

// A second, literal reading of the cutting rules, written as a table of corner sources per case, to
// compare with the cutter float for float.
struct ReferenceSide {
    // The neighbour is the piece across the side, or the piece's own index on the border. Kind is
    // 0 for a straight side, 1 where the knob points out of this piece and -1 where it points in,
    // so the two pieces on a side hold opposite signs.
    int neighbour = 0, kind = 0;
    // Both hold left, top, right, bottom. A neck has only three used values: a right side leaves
    // neck[2] at 0 and a bottom side leaves neck[3] at 0, which the tests check as well.
    float head[4] = {}, neck[4] = {};
};
// Corners run clockwise from the top left as x, y in fractions of the picture; sides run top,
// right, bottom, left. The zero defaults matter: a corner coordinate on the picture's top or left
// edge is never assigned.
struct ReferencePiece {
    float corner[4][2] = {};
    ReferenceSide side[4];
};

// Builds the pieces row by row, drawing in the order the cutter must follow. Arithmetic runs in
// double and is narrowed to float at fixed points; dropping or moving one of these roundings can
// change the last bit and fail the comparison.
std::vector<ReferencePiece> ReferenceCut(int nodeVar, int knobVar, int cols, int rows, std::uint32_t seed) {
    generator.Seed(seed);
    auto r = [] { return static_cast<double>(generator.Next()); };
    auto f = [](double v) { return static_cast<float>(v); };
    const float cw = f(1.0 / cols), ch = f(1.0 / rows);
    // The whole spread of a node, at most a sixth of a cell when nodeVar is 100. For 2 columns
    // that is 0.5 / 6 = 0.0833, or 0.0417 to either side of the grid line.
    const float sx = f(cw / 6.0 * nodeVar / 100.0), sy = f(ch / 6.0 * nodeVar / 100.0);
    const float bx = f(sx / 2.0 + cw), by = f(sy / 2.0 + ch);
    const float tx = f(sx / 32767.0), ty = f(sy / 32767.0);
    const float ux = f(cw / 12.0 * knobVar / 100.0), uy = f(ch / 12.0 * knobVar / 100.0);
    const float jx = f(ux / 32767.0), jy = f(uy / 32767.0);
    const float point2 = std::bit_cast<float>(0x3E4CCCCDu);
    const float jx02 = f(double(point2) * jx), jy02 = f(double(point2) * jy);
    const float ux3 = f(ux * 3.0), uy3 = f(uy * 3.0), ux15 = f(ux * 1.5), uy15 = f(uy * 1.5);
    // Starts half a spread beyond the cell's far grid line and subtracts the draw: 0 gives the
    // line plus sx / 2, 32767 gives the line minus sx / 2. Each call uses one draw.
    auto freeX = [&](int col) { return f(double(f(double(f(col * double(cw))) + bx)) - r() * tx); };
    auto freeY = [&](int row) { return f(double(f(double(f(row * double(ch))) + by)) - r() * ty); };
    // Uses seven draws: the kind, two for the head's depth, then four for the heights of head and
    // neck. The side's middle is taken from corners 1 and 2, so both must be set before the call.
    auto rightKnob = [&](ReferencePiece& p, int index) {
        ReferenceSide& s = p.side[1];
        s.neighbour = index + 1;
        // An even draw gives -1, an odd one 1.
        s.kind = (generator.Next() & 1) * 2 - 1;
        const float mx = f((double(p.corner[1][0]) + p.corner[2][0]) / 2.0);
        const float my = f((double(p.corner[1][1]) + p.corner[2][1]) / 2.0);
        // The head lies left of the middle for -1 and right of it for 1, with the neck's base one
        // unit on the other side. The head's far edge, 3 to 4 units out, is drawn before its near
        // edge, 0 to 0.2 units out, in both branches; swapping them would exchange the two random
        // values.
        if (s.kind == -1) {
            s.neck[0] = f(double(mx) + ux);
            s.head[0] = f(mx - (r() * jx + ux3));
            s.head[2] = f(mx - r() * jx02);
        } else {
            s.neck[0] = f(double(mx) - ux);
            s.head[2] = f(r() * jx + ux3 + mx);
            s.head[0] = f(r() * jx02 + mx);
        }
        s.head[1] = f(my - (r() * jy + uy15));
        s.head[3] = f(r() * jy + uy15 + my);
        s.neck[1] = f(my - (r() * jy + uy));
        s.neck[3] = f(r() * jy + uy + my);
    };
    // The right knob turned by a quarter, also with seven draws, but here the widths of head and
    // neck are drawn before the depth. Corners 2 and 3 must be set first.
    auto bottomKnob = [&](ReferencePiece& p, int index) {
        ReferenceSide& s = p.side[2];
        s.neighbour = index + cols;
        s.kind = (generator.Next() & 1) * 2 - 1;
        const float mx = f((double(p.corner[3][0]) + p.corner[2][0]) / 2.0);
        const float my = f((double(p.corner[3][1]) + p.corner[2][1]) / 2.0);
        s.head[0] = f(mx - (r() * jx + ux15));
        s.head[2] = f(r() * jx + ux15 + mx);
        s.neck[0] = f(mx - (r() * jx + ux));
        s.neck[2] = f(r() * jx + ux + mx);
        if (s.kind == -1) {
            s.head[1] = f(my - (r() * jy + uy3));
            s.head[3] = f(my - r() * jy02);
            s.neck[1] = f(double(my) + uy);
        } else {
            s.head[3] = f(r() * jy + uy3 + my);
            s.head[1] = f(r() * jy02 + my);
            s.neck[1] = f(double(my) - uy);
        }
    };
    const int n = cols * rows;
    std::vector<ReferencePiece> out(n);
    // Row order guarantees that the pieces above and to the left are finished before their sides
    // and corners are copied.
    for (int i = 0; i < n; ++i) {
        ReferencePiece& p = out[i];
        const int col = i % cols, row = i / cols;
        const float fx = f(col * double(cw)), fy = f(row * double(ch));
        const float ex = f(double(fx) + cw), ey = f(double(fy) + ch);
        auto own = [&](int s) {
            p.side[s].neighbour = i;
            p.side[s].kind = 0;
        };
        // Takes the upper piece's bottom side as this top side. The coordinates stay the same
        // since they are absolute; only the neighbour and the sign of the kind change. No draws
        // are made.
        auto fromU = [&] {
            const ReferencePiece& u = out[i - cols];
            p.side[0] = u.side[2];
            p.side[0].neighbour = i - cols;
            p.side[0].kind = -u.side[2].kind;
            p.corner[0][0] = u.corner[3][0], p.corner[0][1] = u.corner[3][1];
            p.corner[1][0] = u.corner[2][0], p.corner[1][1] = u.corner[2][1];
        };
        // Supplies only the bottom left corner. The top left one comes from fromU, or in the top
        // row from the left piece's corner 1, set by the branch itself.
        auto fromL = [&] {
            const ReferencePiece& l = out[i - 1];
            p.side[3] = l.side[1];
            p.side[3].neighbour = i - 1;
            p.side[3].kind = -l.side[1].kind;
            p.corner[3][0] = l.corner[2][0], p.corner[3][1] = l.corner[2][1];
        };
        // Only this piece draws all four free node coordinates: 4 draws and two knobs of 7 make
        // 18. Corner 0 stays at 0, 0.
        if (i == 0) {
            p.corner[1][0] = freeX(0);
            p.corner[2][0] = freeX(0);
            p.corner[2][1] = freeY(0);
            p.corner[3][1] = freeY(0);
            own(0), rightKnob(p, i), bottomKnob(p, i), own(3);
        } else if (row == 0 && col < cols - 1) {  // A
            // Only x is copied, as y stays 0 along the top edge. Three nodes and two knobs make 17
            // draws.
            p.corner[0][0] = out[i - 1].corner[1][0];
            fromL();
            own(0);
            p.corner[1][0] = freeX(col);
            p.corner[2][0] = freeX(col);
            p.corner[2][1] = freeY(row);
            rightKnob(p, i), bottomKnob(p, i);
        } else if (row == 0) {  // B
            p.corner[0][0] = out[i - 1].corner[1][0];
            fromL();
            own(0), own(1);
            // The right edge is the column's start plus the rounded cell width rather than a
            // literal 1, so it may miss 1 by a rounding error.
            p.corner[1][0] = ex;
            p.corner[2][0] = ex;
            p.corner[2][1] = freeY(row);
            bottomKnob(p, i);
        } else if (col == 0 && row < rows - 1) {  // C
            fromU(), own(3);
            p.corner[2][0] = freeX(col);
            p.corner[2][1] = freeY(row);
            p.corner[3][1] = freeY(row);
            rightKnob(p, i), bottomKnob(p, i);
        } else if (col > 0 && col < cols - 1 && row > 0 && row < rows - 1) {  // E
            fromU(), fromL();
            p.corner[2][0] = freeX(col);
            p.corner[2][1] = freeY(row);
            rightKnob(p, i), bottomKnob(p, i);
        } else if (col == cols - 1 && row < rows - 1) {  // D1
            fromU(), fromL(), own(1);
            p.corner[2][0] = ex;
            p.corner[2][1] = freeY(row);
            bottomKnob(p, i);
        } else if (col == 0) {  // D2
            // The earlier branches have taken every other row, so column 0 here means the bottom
            // left piece. It draws one node and one knob, 8 in all.
            fromU(), own(2), own(3);
            p.corner[2][0] = freeX(col);
            p.corner[2][1] = ey;
            p.corner[3][1] = ey;
            rightKnob(p, i);
        } else if (col < cols - 1) {  // D3
            fromU(), fromL(), own(2);
            p.corner[2][0] = freeX(col);
            p.corner[2][1] = ey;
            rightKnob(p, i);
        } else {  // D4
            // The last piece draws nothing: its upper and left sides are copied and its remaining
            // corner lies on the picture's edges.
            fromU(), fromL(), own(1), own(2);
            p.corner[2][0] = ex;
            p.corner[2][1] = ey;
        }
    }
    return out;
}

// Comparing bit patterns is stricter than comparing floats: it also tells 0 from -0.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

struct Grid {
    int nodeVariation, knobVariation, cols, rows;
    std::uint32_t seed;
};

class CutGrids : public ::testing::TestWithParam<Grid> {};

TEST_P(CutGrids, MatchesTheReferenceFloatForFloatAndDrawsInOrder) {
    const Grid g = GetParam();
    const std::vector<ReferencePiece> expected = ReferenceCut(g.nodeVariation, g.knobVariation, g.cols, g.rows, g.seed);
    // Must be read before the Cut below reseeds the generator. If the cutter makes one draw more
    // or fewer, its next value comes from another place in the sequence.
    const int afterReference = generator.Next();
    Cut cut(g.nodeVariation, g.knobVariation, g.cols, g.rows, g.seed);
    EXPECT_EQ(generator.Next(), afterReference) << "the cutter made a different number of draws";
    for (int i = 0; i < g.cols * g.rows; ++i) {
        const PieceRecord& r = cut[i];
        ASSERT_EQ(r.index, i);
        EXPECT_EQ(cut.pieces[i]->groupSize, 1);
        EXPECT_EQ(r.mask, nullptr);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(Bits(r.corners[c].x), Bits(expected[i].corner[c][0])) << "piece " << i << " corner " << c;
            EXPECT_EQ(Bits(r.corners[c].y), Bits(expected[i].corner[c][1])) << "piece " << i << " corner " << c;
        }
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(r.sides[s].neighbour, expected[i].side[s].neighbour) << "piece " << i << " side " << s;
            EXPECT_EQ(r.sides[s].kind, expected[i].side[s].kind) << "piece " << i << " side " << s;
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(Bits(r.sides[s].head[k]), Bits(expected[i].side[s].head[k])) << i << "/" << s << "/" << k;
                EXPECT_EQ(Bits(r.sides[s].neck[k]), Bits(expected[i].side[s].neck[k])) << i << "/" << s << "/" << k;
            }
        }
    }
}

TEST_P(CutGrids, BorderSidesAreStraightAndInnerSidesShared) {
    const Grid g = GetParam();
    Cut cut(g.nodeVariation, g.knobVariation, g.cols, g.rows, g.seed);
    for (int i = 0; i < g.cols * g.rows; ++i) {
        const PieceRecord& r = cut[i];
        const int col = i % g.cols, row = i / g.cols;
        const bool border[4] = {row == 0, col == g.cols - 1, row == g.rows - 1, col == 0};
        // On the border these indices can be negative or name a piece in another row, such as -7
        // and -1 for piece 0 of a 7 x 7 cut. They are used only after the border check has skipped
        // such sides.
        const int across[4] = {i - g.cols, i + 1, i + g.cols, i - 1};
        const int facing[4] = {SideBottom, SideLeft, SideTop, SideRight};
        for (int s = 0; s < 4; ++s) {
            const SideRecord& side = r.sides[s];
            if (border[s]) {
                EXPECT_EQ(side.kind, 0) << i << "/" << s;
                EXPECT_EQ(side.neighbour, i) << i << "/" << s;
                continue;
            }
            ASSERT_EQ(side.neighbour, across[s]);
            const SideRecord& other = cut[across[s]].sides[facing[s]];
            EXPECT_TRUE(side.kind == 1 || side.kind == -1);
            EXPECT_EQ(side.kind, -other.kind);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(Bits(side.head[k]), Bits(other.head[k]));
                EXPECT_EQ(Bits(side.neck[k]), Bits(other.neck[k]));
            }
        }
        // Border corners lie on the picture's edges.
        if (row == 0) {
            EXPECT_EQ(r.corners[0].y, 0.0f);
            EXPECT_EQ(r.corners[1].y, 0.0f);
        }
        if (col == 0) {
            EXPECT_EQ(r.corners[0].x, 0.0f);
            EXPECT_EQ(r.corners[3].x, 0.0f);
        }
        if (col == g.cols - 1) {
            // Only near 1, because the edge is summed from rounded cell widths; the two corners on
            // it must still agree exactly.
            EXPECT_NEAR(r.corners[1].x, 1.0f, 1e-6f);
            EXPECT_EQ(Bits(r.corners[1].x), Bits(r.corners[2].x));
        }
        if (row == g.rows - 1) {
            EXPECT_NEAR(r.corners[2].y, 1.0f, 1e-6f);
            EXPECT_EQ(Bits(r.corners[2].y), Bits(r.corners[3].y));
        }
        // Nodes are shared bit for bit with the pieces to the right and below.
        if (col < g.cols - 1) {
            EXPECT_EQ(Bits(r.corners[1].x), Bits(cut[i + 1].corners[0].x));
            EXPECT_EQ(Bits(r.corners[2].x), Bits(cut[i + 1].corners[3].x));
            EXPECT_EQ(Bits(r.corners[2].y), Bits(cut[i + 1].corners[3].y));
        }
        if (row < g.rows - 1) {
            EXPECT_EQ(Bits(r.corners[3].x), Bits(cut[i + g.cols].corners[0].x));
            EXPECT_EQ(Bits(r.corners[2].x), Bits(cut[i + g.cols].corners[1].x));
            EXPECT_EQ(Bits(r.corners[2].y), Bits(cut[i + g.cols].corners[1].y));
        }
    }
}

TEST_P(CutGrids, NodesAndKnobsStayWithinTheirSpread) {
    const Grid g = GetParam();
    Cut cut(g.nodeVariation, g.knobVariation, g.cols, g.rows, g.seed);
    const double cw = 1.0 / g.cols, ch = 1.0 / g.rows;
    const double spreadX = cw / 6 * g.nodeVariation / 100, spreadY = ch / 6 * g.nodeVariation / 100;
    const double unitX = cw / 12 * g.knobVariation / 100, unitY = ch / 12 * g.knobVariation / 100;
    const double slack = 1e-6;
    for (int i = 0; i < g.cols * g.rows; ++i) {
        const PieceRecord& r = cut[i];
        const int col = i % g.cols, row = i / g.cols;
        if (col < g.cols - 1) {
            EXPECT_NEAR(r.corners[2].x, (col + 1) * cw, spreadX / 2 + slack);
        }
        if (row < g.rows - 1) {
            EXPECT_NEAR(r.corners[2].y, (row + 1) * ch, spreadY / 2 + slack);
        }
        const SideRecord& right = r.sides[SideRight];
        if (right.kind != 0) {
            const double mx = (double(r.corners[1].x) + r.corners[2].x) / 2;
            // Averages how far the head's two edges lie from the middle, with the kind turning
            // both directions positive. The far edge is 3 to 4 units away and the near one 0 to
            // 0.2, so the result runs from (3 + 0) / 2 = 1.5 to (4 + 0.2) / 2 = 2.1 units.
            const double depth = right.kind * (right.head[2] + right.head[0] - 2 * mx) / 2;  // towards the far edge
            EXPECT_GE(depth, 1.5 * unitX - slack);
            EXPECT_LE(depth, 2.1 * unitX + slack);
            EXPECT_NEAR(right.neck[0], mx - right.kind * unitX, slack);
            EXPECT_EQ(right.neck[2], 0.0f);
            // Each end of the head lies 1.5 to 2.5 units from the middle, hence 3 to 5 between
            // them. The bottom neck below has 1 to 2 units on each side, hence 2 to 4.
            EXPECT_GE(right.head[3] - right.head[1], 3 * unitY - slack);
            EXPECT_LE(right.head[3] - right.head[1], 5 * unitY + slack);
        }
        const SideRecord& bottom = r.sides[SideBottom];
        if (bottom.kind != 0) {
            EXPECT_EQ(bottom.neck[3], 0.0f);
            EXPECT_GE(bottom.neck[2] - bottom.neck[0], 2 * unitX - slack);
            EXPECT_LE(bottom.neck[2] - bottom.neck[0], 4 * unitX + slack);
        }
    }
}

// Gives names such as 7x7_nodes0_knobs50, using only the letters, digits and underscores
// GoogleTest accepts. The seed is left out, so two grids that differ only in their seed would get
// the same name, which GoogleTest rejects.
std::string GridName(const ::testing::TestParamInfo<Grid>& info) {
    const Grid& g = info.param;
    return std::to_string(g.cols) + "x" + std::to_string(g.rows) + "_nodes" + std::to_string(g.nodeVariation) +
           "_knobs" + std::to_string(g.knobVariation);
}

// The 2 x 2 grid has only corner pieces, while 3 x 9 and 9 x 3 reach every branch of the
// reference. The last grid has flat knobs, so all its head and neck widths collapse.
INSTANTIATE_TEST_SUITE_P(Shapes, CutGrids,
                         ::testing::Values(Grid{100, 100, 2, 2, 1}, Grid{0, 50, 7, 7, 12345}, Grid{100, 100, 7, 7, 0},
                                           Grid{37, 81, 40, 30, 0xDEADBEEF}, Grid{100, 100, 3, 9, 7},
                                           Grid{100, 0, 9, 3, 99}),
                         GridName);

TEST(CutShapes, ZeroVariationsPutNodesOnTheGridAndCollapseKnobsButStillDraw) {
    Cut cut(0, 0, 5, 4, 42);
    // Kinds and coordinates are drawn all the same: piece 0, the top row (A, B), two inner rows (C, E, D1)
    // and the bottom row (D2, D3, D4).
    const int next = generator.Next();
    // A knob costs 7 draws and each free coordinate one, which gives 18 + 59 + 2 * 73 + 32 = 255
    // draws for 5 x 4. The next value is therefore number 256, read beforehand because NextAfter
    // reseeds the generator.
    EXPECT_EQ(next, NextAfter(42, 18 + (3 * 17 + 8) + 2 * (17 + 3 * 16 + 8) + (8 + 3 * 8 + 0)));
    for (int i = 0; i < 20; ++i) {
        const PieceRecord& r = cut[i];
        const int col = i % 5, row = i / 5;
        EXPECT_FLOAT_EQ(r.corners[2].x, (col + 1) / 5.0f);
        EXPECT_FLOAT_EQ(r.corners[2].y, (row + 1) / 4.0f);
        for (int s = SideRight; s <= SideBottom; ++s) {
            const SideRecord& side = r.sides[s];
            if (side.kind == 0)
                continue;
            // The right side runs from corner 1 to corner 2, the bottom side from corner 3 to
            // corner 2. Top and left sides are left to the neighbours that own them.
            const Corner& a = r.corners[s == SideRight ? 1 : 3];
            const Corner& b = r.corners[2];
            // Summed in double and narrowed once, as in the reference, so that the exact
            // comparisons below can hold.
            const float mx = static_cast<float>((double(a.x) + b.x) / 2),
                        my = static_cast<float>((double(a.y) + b.y) / 2);
            EXPECT_EQ(side.head[0], mx);
            EXPECT_EQ(side.head[2], mx);
            EXPECT_EQ(side.head[1], my);
            EXPECT_EQ(side.head[3], my);
        }
    }
}

TEST(CutShapes, SameSeedSameCutAndOldPiecesAreReplaced) {
    ShapeCutter cutter;
    generator.Seed(777);
    auto pieces = cutter.CutShapes(generator, 100, 100, 6, 5);
    std::vector<float> nodes;
    for (int i = 0; i < 30; ++i)
        nodes.push_back(pieces[i]->record->corners[2].x);
    pieces[3].reset();  // a piece the caller already destroyed
    generator.Seed(777);
    // A smaller cut in between shows that the same cutter carries nothing over from one size to
    // the next. The old pieces are destroyed by the assignment, after CutShapes has returned.
    pieces = cutter.CutShapes(generator, 100, 100, 3, 3);
    generator.Seed(777);
    pieces = cutter.CutShapes(generator, 100, 100, 6, 5);
    ASSERT_EQ(cutter.count, 30);
    ASSERT_EQ(pieces.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Bits(pieces[i]->record->corners[2].x), Bits(nodes[i]));
}

}  // namespace
