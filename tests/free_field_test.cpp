// The free-field layout on its own: boxes side by side around the picture's place where they fit, in the
// strip of their side, clear of obstacles, and in even stacks on the free field where they do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "play/FreeField.h"

using namespace tolvi;

namespace {

std::vector<FieldRect> Rects(const std::vector<LayoutPlace>& places, const std::vector<LayoutBox>& boxes) {
    std::vector<FieldRect> rects;
    for (std::size_t i = 0; i < places.size(); ++i)
        rects.push_back({places[i].x, places[i].y, places[i].x + boxes[i].width, places[i].y + boxes[i].height});
    return rects;
}

// How many other boxes each box overlaps.
std::vector<int> OverlapCounts(const std::vector<FieldRect>& rects) {
    std::vector<int> counts(rects.size(), 0);
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = 0; j < rects.size(); ++j)
            if (i != j && rects[i].Overlaps(rects[j]))
                ++counts[i];
    return counts;
}

// The most boxes over any one spot: the deepest spot lies at the left and top sides of two of them.
int DeepestCover(const std::vector<FieldRect>& rects) {
    int deepest = 0;
    for (const FieldRect& a : rects)
        for (const FieldRect& b : rects) {
            int over = 0;
            for (const FieldRect& r : rects)
                over += r.x0 <= a.x0 && a.x0 < r.x1 && r.y0 <= b.y0 && b.y0 < r.y1 ? 1 : 0;
            deepest = std::max(deepest, over);
        }
    return deepest;
}

std::vector<LayoutBox> Boxes(std::vector<std::pair<int, int>> sizes) {
    std::vector<LayoutBox> boxes;
    for (const auto& [w, h] : sizes)
        boxes.push_back({w, h, Band::Any});
    return boxes;
}

TEST(FreeFieldTest, BoxesThatFitLieApartAroundTheFrameInsideTheField) {
    const struct {
        const char* name;
        int width, height;
        FieldRect frame;
        std::vector<FieldRect> obstacles;
        std::vector<LayoutBox> boxes;
    } cases[] = {
        {"one box", 800, 600, {80, 60, 720, 540}, {}, Boxes({{40, 30}})},
        {"equal squares filling the strips",
         200,
         200,
         {50, 50, 150, 150},
         {},
         Boxes(std::vector<std::pair<int, int>>(12, {23, 23}))},
        {"larger first, several rows",
         800,
         600,
         {200, 150, 600, 450},
         {},
         Boxes({{120, 90},
                {110, 100},
                {80, 60},
                {80, 60},
                {60, 70},
                {45, 45},
                {45, 40},
                {40, 45},
                {30, 30},
                {30, 30},
                {30, 30},
                {20, 25}})},
        {"around an obstacle in the top strip",
         300,
         300,
         {100, 100, 200, 200},
         {{0, 0, 150, 60}},
         Boxes(std::vector<std::pair<int, int>>(10, {30, 30}))},
        {"frame off centre", 400, 300, {0, 0, 250, 300}, {}, Boxes(std::vector<std::pair<int, int>>(8, {60, 60}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int gap = 2;
        const std::vector<LayoutPlace> places =
            LayOutOnFreeField(c.width, c.height, c.frame, c.obstacles, c.boxes, gap);
        ASSERT_EQ(places.size(), c.boxes.size());
        const std::vector<FieldRect> rects = Rects(places, c.boxes);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(places[i].placed);
            const FieldRect& r = rects[i];
            EXPECT_GE(r.x0, 0);
            EXPECT_GE(r.y0, 0);
            EXPECT_LE(r.x1, c.width);
            EXPECT_LE(r.y1, c.height);
            EXPECT_FALSE(r.Overlaps(c.frame));
            for (const FieldRect& o : c.obstacles)
                EXPECT_FALSE(r.Overlaps(o));
            // The gap keeps the boxes apart: widened by it, a box still touches no other.
            const FieldRect wide{r.x0, r.y0, r.x1 + gap, r.y1 + gap};
            for (std::size_t j = 0; j < rects.size(); ++j) {
                if (j != i) {
                    EXPECT_FALSE(wide.Overlaps(rects[j])) << "box " << j;
                }
            }
        }
    }
}

TEST(FreeFieldTest, ABoxGoesToTheStripOfItsSideAgainstTheFieldsEdge) {
    const struct {
        Band band;
        int x, y;  // where a 30 x 20 box lands on a 300 x 200 field around (100, 60)-(200, 140)
    } cases[] = {
        {Band::Top, 0, 0}, {Band::Bottom, 0, 180}, {Band::Left, 0, 58}, {Band::Right, 270, 58}, {Band::Any, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.band));
        const std::vector<LayoutPlace> places =
            LayOutOnFreeField(300, 200, {100, 60, 200, 140}, {}, {{30, 20, c.band}}, 2);
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0].x, c.x);
        EXPECT_EQ(places[0].y, c.y);
    }
    // Rows of the left strip (98 x 84 beside the frame) run down the field's edge: three 30 x 20 boxes in
    // the first, against the edge, then the next row further in.
    std::vector<LayoutBox> left(5, {30, 20, Band::Left});
    const std::vector<LayoutPlace> places = LayOutOnFreeField(300, 200, {100, 60, 200, 140}, {}, left, 2);
    const int expected[][2] = {{0, 58}, {0, 80}, {0, 102}, {32, 58}, {32, 80}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(places[static_cast<std::size_t>(i)].x, expected[i][0]) << i;
        EXPECT_EQ(places[static_cast<std::size_t>(i)].y, expected[i][1]) << i;
    }
}

TEST(FreeFieldTest, BoxesBeyondTheRoomStackEvenlyOnTheFreeFieldNeverOnTheFrame) {
    // A 100 x 100 field with the frame in the middle holds exactly 16 squares of 20 around it and no gap:
    // the rest must overlap, each over a single other while some are uncovered, then in even stacks.
    const FieldRect frame{20, 20, 80, 80};
    const struct {
        int count;
        int deepest;  // the most squares over any spot
    } cases[] = {{16, 1}, {17, 2}, {24, 2}, {32, 2}, {33, 3}, {40, 3}, {100, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<LayoutBox> boxes(static_cast<std::size_t>(c.count), {20, 20, Band::Any});
        const std::vector<LayoutPlace> places = LayOutOnFreeField(100, 100, frame, {}, boxes, 0);
        const std::vector<FieldRect> rects = Rects(places, boxes);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(places[i].placed) << i;
            EXPECT_FALSE(rects[i].Overlaps(frame)) << i;
            EXPECT_TRUE(rects[i].x0 >= 0 && rects[i].y0 >= 0 && rects[i].x1 <= 100 && rects[i].y1 <= 100) << i;
        }
        EXPECT_EQ(DeepestCover(rects), c.deepest);
        if (c.count <= 32) {
            const std::vector<int> counts = OverlapCounts(rects);
            int overlapping = 0;
            for (std::size_t i = 0; i < counts.size(); ++i) {
                EXPECT_LE(counts[i], 1) << i;
                overlapping += counts[i];
            }
            EXPECT_EQ(overlapping, 2 * (c.count - 16));  // each pair counted from both sides
        }
    }
    // A smaller box goes over a box large enough to hide it rather than over the next one laid.
    const std::vector<LayoutBox> mixed = {{40, 10, Band::Any}, {20, 20, Band::Any}, {20, 20, Band::Any}};
    const std::vector<LayoutPlace> tight = LayOutOnFreeField(40, 30, {0, 10, 30, 30}, {}, mixed, 0);
    // The strips: a 40 x 10 row above the frame takes the long box, the 10 x 20 strip beside it one square
    // reaching over the frame; the last square lies over that square, which hides it whole, not over the
    // long box.
    EXPECT_EQ(tight[0].x, 0);
    EXPECT_EQ(tight[0].y, 0);
    EXPECT_EQ(tight[1].x, 20);
    EXPECT_EQ(tight[2].x, tight[1].x);
    EXPECT_EQ(tight[2].y, tight[1].y);
    // Where the caller lets them, the frame takes the boxes when the free field has room for none, and
    // only then.
    const std::vector<LayoutBox> twenty(20, {20, 20, Band::Any});
    const std::vector<FieldRect> stacked =
        Rects(LayOutOnFreeField(100, 100, frame, {}, twenty, 0, Overflow::FrameWhenFull), twenty);
    for (const FieldRect& r : stacked)
        EXPECT_FALSE(r.Overlaps(frame));
    const std::vector<FieldRect> strips = {{0, 0, 100, 20}, {0, 80, 100, 100}, {0, 20, 20, 80}, {80, 20, 100, 80}};
    // The frame holds nine side by side; three more go over three of them.
    const std::vector<LayoutBox> twelve(12, {20, 20, Band::Any});
    const std::vector<LayoutPlace> framed =
        LayOutOnFreeField(100, 100, frame, strips, twelve, 0, Overflow::FrameWhenFull);
    const std::vector<FieldRect> inFrame = Rects(framed, twelve);
    EXPECT_EQ(DeepestCover(inFrame), 2);
    for (std::size_t i = 0; i < inFrame.size(); ++i) {
        EXPECT_TRUE(framed[i].placed) << i;
        const FieldRect& r = inFrame[i];
        EXPECT_TRUE(r.x0 >= 20 && r.y0 >= 20 && r.x1 <= 80 && r.y1 <= 80) << i;
    }
    for (const LayoutPlace& p : LayOutOnFreeField(100, 100, frame, strips, twelve, 0))
        EXPECT_FALSE(p.placed);
}

TEST(FreeFieldTest, ABoxDeeperThanTheStripsLiesAgainstTheEdgeReachingOverTheFrameByWhatItLacks) {
    // Strips 60 deep above and below a 100 x 80 frame on a 300 x 200 field; the side strips are too short
    // for boxes 90 high. Each such box takes the first row against the field's edge, six across the top,
    // then the bottom, reaching 30 over the frame at most; one twice as deep as a strip finds no place.
    const FieldRect frame{100, 60, 200, 140};
    const std::vector<LayoutBox> boxes(12, {50, 90, Band::Any});
    const std::vector<LayoutPlace> places = LayOutOnFreeField(300, 200, frame, {}, boxes, 0);
    const std::vector<FieldRect> rects = Rects(places, boxes);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(places[i].placed);
        EXPECT_EQ(rects[i].y0, i < 6 ? 0 : 110);
        EXPECT_EQ(rects[i].x0, static_cast<int>(i % 6) * 50);
    }
    EXPECT_EQ(DeepestCover(rects), 1);
    const std::vector<LayoutBox> tooDeep = {{50, 130, Band::Any}};
    EXPECT_FALSE(LayOutOnFreeField(300, 200, frame, {}, tooDeep, 0)[0].placed);
}

TEST(FreeFieldTest, NoRoomAtAllLeavesTheBoxesWhereTheyAre) {
    const std::vector<LayoutBox> boxes(3, {50, 50, Band::Any});
    const std::vector<LayoutPlace> places = LayOutOnFreeField(40, 40, {0, 0, 40, 40}, {}, boxes, 0);
    for (const LayoutPlace& p : places)
        EXPECT_FALSE(p.placed);
}

}  // namespace
