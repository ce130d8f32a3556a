// The damaged rectangles of the field and the changed squares of a moving picture: what a frame composes
// and presents must cover every change, cut to the field, without drawing a pixel twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ImageOps.h"
#include "display/Damage.h"
#include "pictures/PictureChanges.h"

using namespace tolvi;

namespace {

// Whether every pixel of r lies in one of the rectangles, and no pixel lies in two of them.
void ExpectCoveredOnce(const std::vector<Rect>& rects, const Rect& r) {
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            int holders = 0;
            for (const Rect& k : rects)
                holders += x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1 ? 1 : 0;
            ASSERT_EQ(holders, 1) << x << "," << y;
        }
}

std::vector<Rect> ManySmall() {
    std::vector<Rect> rects;
    for (int i = 0; i < 40; ++i)
        rects.push_back({(i * 13) % 90, (i * 7) % 70, (i * 13) % 90 + 3, (i * 7) % 70 + 2});
    return rects;
}

TEST(Damage, KeepsEveryAddedPixelOnceAndOnTheField) {
    struct Case {
        const char* name;
        std::vector<Rect> added;
        int expectedRects;  // -1: any number up to the limit
    };
    const Case cases[] = {
        {"apart", {{10, 10, 20, 20}, {50, 50, 60, 60}}, 2},
        {"overlapping become one", {{10, 10, 30, 30}, {20, 20, 40, 40}}, 1},
        {"a bridge joins two", {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 5, 35, 8}}, 1},
        {"cut at the field's edges", {{-20, -20, 5, 5}, {95, 75, 130, 90}}, 2},
        {"outside the field adds nothing", {{-30, 0, -1, 10}, {100, 0, 120, 10}}, 0},
        {"empty adds nothing", {{10, 10, 10, 20}}, 0},
        {"many small ones", ManySmall(), -1},
    };
    const Rect field = WholeOf(100, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage damage;
        damage.SetField(100, 80);
        damage.Clear();
        for (const Rect& r : c.added)
            damage.Add(r);
        const std::vector<Rect>& rects = damage.Rects();
        EXPECT_LE(rects.size(), Damage::MaxRects);
        if (c.expectedRects >= 0) {
            EXPECT_EQ(rects.size(), static_cast<std::size_t>(c.expectedRects));
        }
        for (const Rect& k : rects)
            EXPECT_EQ(Intersection(k, field), k);
        // Rectangles never overlap, and every added pixel on the field is held by one of them.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlaps(rects[i], rects[j]));
        for (const Rect& r : c.added)
            ExpectCoveredOnce(rects, Intersection(r, field));
    }
    Damage most;
    most.SetField(100, 80);
    most.Clear();
    most.Add({0, 0, 100, 40});
    EXPECT_FALSE(most.Whole());  // one rectangle, half the field
    most.Add({0, 0, 100, 60});
    EXPECT_EQ(most.Rects(), std::vector<Rect>{field});
    EXPECT_TRUE(most.Whole());
}

TEST(Damage, TheFieldStartsDamagedAndClearsOnce) {
    Damage damage;
    EXPECT_TRUE(damage.Empty());
    damage.SetField(30, 20);
    ASSERT_EQ(damage.Rects().size(), 1u);
    EXPECT_EQ(damage.Rects()[0], WholeOf(30, 20));
    EXPECT_TRUE(damage.Whole());
    EXPECT_TRUE(damage.Touches({29, 19, 40, 40}));
    damage.Clear();
    EXPECT_TRUE(damage.Empty());
    EXPECT_FALSE(damage.Whole());
    EXPECT_FALSE(damage.Touches(WholeOf(30, 20)));
    damage.Add({3, 4, 5, 6});
    EXPECT_TRUE(damage.Touches({4, 5, 5, 6}));
    EXPECT_FALSE(damage.Touches({5, 4, 9, 9}));  // edges are half-open
    EXPECT_FALSE(damage.Whole());
    damage.AddAll();
    EXPECT_EQ(damage.Rects(), std::vector<Rect>{WholeOf(30, 20)});
    EXPECT_TRUE(damage.Whole());
}

// A 40 x 20 picture: squares of 16, three across and two down, the last ones cut short.
TEST(PictureChanges, FindsTheSquaresThatChanged) {
    Image picture;
    ASSERT_TRUE(AllocateImage(picture, 40, 20, 96, 16));  // padded rows
    PictureChanges changes;
    changes.Reset(picture);
    EXPECT_FALSE(changes.Changed(WholeOf(40, 20)));
    EXPECT_FALSE(changes.Update(picture));

    picture.Row16(17)[35] = 1;  // the last square of the lower row, cut to 8 x 4 pixels
    picture.Row16(0)[0] = 1;
    ASSERT_TRUE(changes.Update(picture));
    EXPECT_TRUE(changes.Changed({32, 16, 40, 20}));
    EXPECT_TRUE(changes.Changed({0, 0, 1, 1}));
    EXPECT_FALSE(changes.Changed({16, 0, 32, 20}));  // the middle column of squares
    EXPECT_FALSE(changes.Changed({0, 16, 32, 20}));
    EXPECT_TRUE(changes.Changed({15, 15, 17, 17}));  // touches the first square
    EXPECT_FALSE(changes.Changed({-10, -10, 0, 0}));  // outside

    // The same picture again: nothing changed since the last frame.
    EXPECT_FALSE(changes.Update(picture));
    EXPECT_FALSE(changes.Changed(WholeOf(40, 20)));

    // Another size changes everywhere.
    Image larger;
    ASSERT_TRUE(AllocateImage(larger, 41, 20, 96, 16));
    EXPECT_TRUE(changes.Update(larger));
    EXPECT_TRUE(changes.Changed({40, 19, 41, 20}));
    EXPECT_FALSE(changes.Update(larger));
    FreeImage(picture);
    FreeImage(larger);
}

// Every pixel of a square counts, whichever word of its row it falls in, and a square changed in
// several rows is taken whole as the last frame: the same picture again shows nothing changed.
TEST(PictureChanges, EveryPixelCountsAndIsKept) {
    struct Change {
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Change> pixels;
        std::vector<Rect> changedSquares;  // 41 x 20: squares at 0, 16 and 32 across (the last 9 wide), 0 and 16 down
    };
    const Case cases[] = {
        {"the last pixel of a square's row", {{15, 3}}, {{0, 0, 16, 16}}},
        {"the short last square's lone tail pixel", {{40, 19}}, {{32, 16, 41, 20}}},
        {"one square in two of its rows, another below",
         {{20, 0}, {27, 9}, {5, 17}},
         {{16, 0, 32, 16}, {0, 16, 16, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image picture;
        ASSERT_TRUE(AllocateImage(picture, 41, 20, 96, 16));
        PictureChanges changes;
        changes.Reset(picture);
        for (const Change& p : c.pixels)
            picture.Row16(p.y)[p.x] = 0x1234;
        ASSERT_TRUE(changes.Update(picture));
        for (int sy = 0; sy < 20; sy += 16)
            for (int sx = 0; sx < 41; sx += 16) {
                const Rect square = Intersection({sx, sy, sx + 16, sy + 16}, WholeOf(41, 20));
                bool expected = false;
                for (const Rect& r : c.changedSquares)
                    expected = expected || (r.x0 == square.x0 && r.y0 == square.y0);
                EXPECT_EQ(changes.Changed(square), expected) << sx << "," << sy;
            }
        EXPECT_FALSE(changes.Update(picture));
        // Changed back: the kept frame held the new pixels in every row.
        for (const Change& p : c.pixels)
            picture.Row16(p.y)[p.x] = 0;
        ASSERT_TRUE(changes.Update(picture));
        for (const Rect& r : c.changedSquares)
            EXPECT_TRUE(changes.Changed(r));
        FreeImage(picture);
    }
}

// A film's frame is its own last frame: Take compares the new rows with it as it copies them, and what it
// notes adds up until Clear. Scaled to the picture's size, the noted squares must cover every square of
// the scaled picture that changed (none may be missed, or a stale piece stays on the field), and at the
// film's own size they are exactly those.
TEST(PictureChanges, AFilmsOwnFrameNotesWhatTheScaledPictureChanged) {
    constexpr int W = 61, H = 45;  // squares cut short at the right and the bottom
    const auto pixelsOf = [](const Image& image) {
        std::vector<std::uint16_t> rows;
        for (int y = 0; y < image.height; ++y)
            rows.insert(rows.end(), image.Row16(y), image.Row16(y) + image.width);
        return rows;
    };
    struct Case {
        const char* name;
        int pictureWidth, pictureHeight;
    };
    const Case cases[] = {
        {"its own size", W, H}, {"enlarged unevenly", 150, 97}, {"reduced", 23, 17}, {"stretched", 244, 45}};
    struct Change {
        int x, y;
    };
    const std::vector<std::vector<Change>> changeSets = {
        {}, {{0, 0}}, {{60, 44}}, {{15, 15}, {16, 16}}, {{31, 2}, {47, 40}, {3, 33}}};
    for (const Case& c : cases) {
        for (const std::vector<Change>& set : changeSets) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(set.size()) + " pixels changed");
            Image frame, next;
            ASSERT_TRUE(AllocateGroupedImage(frame, W, H, 16));
            ASSERT_TRUE(AllocateImage(next, W, H, 2 * W + 6, 16));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    next.Row16(y)[x] = static_cast<std::uint16_t>(x * 31 + y * 7);
            PictureChanges film;
            EXPECT_TRUE(film.Take(frame, next.bits, next.pitch));  // the first frame of its size changes everywhere
            EXPECT_TRUE(film.Changed({W - 1, H - 1, W, H}));
            film.Clear();
            for (const Change& p : set)
                next.Row16(p.y)[p.x] ^= 0x0841;

            Image before, after;
            ASSERT_TRUE(AllocateImage(before, c.pictureWidth, c.pictureHeight, PlainPitch16(c.pictureWidth), 16));
            ASSERT_TRUE(AllocateImage(after, c.pictureWidth, c.pictureHeight, PlainPitch16(c.pictureWidth), 16));
            ScaleImage(&before, &frame, nullptr);
            ScaleImage(&after, &next, nullptr);
            PictureChanges truth;
            truth.Reset(before);
            truth.Update(after);

            const bool any = film.Take(frame, next.bits, next.pitch);
            EXPECT_EQ(any, !set.empty());
            EXPECT_EQ(pixelsOf(frame), pixelsOf(next));  // copied whatever changed
            PictureChanges picture;
            picture.TakeScaled(film, c.pictureWidth, c.pictureHeight);
            EXPECT_EQ(picture.Any(), !set.empty());
            for (int y = 0; y < c.pictureHeight; y += PictureChanges::Square)
                for (int x = 0; x < c.pictureWidth; x += PictureChanges::Square) {
                    const Rect square = {x, y, x + 1, y + 1};
                    if (truth.Changed(square)) {
                        EXPECT_TRUE(picture.Changed(square)) << x << "," << y;
                    }
                    if (c.pictureWidth == W && c.pictureHeight == H) {
                        EXPECT_EQ(picture.Changed(square), truth.Changed(square)) << x << "," << y;
                    }
                }
            // The same frame again changes nothing; changes add up until cleared.
            EXPECT_EQ(film.Take(frame, next.bits, next.pitch), !set.empty());
            film.Clear();
            EXPECT_FALSE(film.Take(frame, next.bits, next.pitch));
            // Scaled changes forget the last frame: comparing the picture afterwards changes everywhere.
            EXPECT_TRUE(picture.Update(after));
            EXPECT_TRUE(picture.Changed({0, 0, 1, 1}));
            for (Image* image : {&frame, &next, &before, &after})
                FreeImage(*image);
        }
    }
}

}  // namespace
