// Whole-image operations: which source pixel lands where, that rows are stepped by pitch and the
// padding beyond each row is never written, and the cut at the image edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Image.h"
#include "core/ImageOps.h"
#include "core/PixelFormat.h"
#include "core/Stripes.h"

using namespace tolvi;

// Five 16-bit pixels take 10 bytes, yet the plain pitch is 12, so rows can carry padding even when
// none is asked for.
static_assert(PlainPitch16(5) == 12);

namespace {

// For columns below 256, Code(x, y) equals this value only at row 190, column 239. The coded
// sources here are far smaller, so a copied pixel can't pass for padding.
constexpr std::uint16_t kPadding = 0xBEEF;

// A pixel value that names its own column and row.
std::uint16_t Code(int x, int y) { return static_cast<std::uint16_t>(y * 256 + x); }

// An image of codes with `extra` bytes of padding after each row, the padding set to kPadding.
Image MakeCoded(int width, int height, int extra) {
    // extra has to be even, since padding is written as whole 16-bit columns: width 5 with extra 6
    // gives a pitch of 16, so 8 columns, of which 5 to 7 are padding.
    Image image;
    // EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(AllocateImage(image, width, height, width * 2 + extra, 16));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < image.pitch / 2; ++x)
            image.Row16(y)[x] = x < width ? Code(x, y) : kPadding;
    return image;
}

// Starting from a coded image leaves the padding already marked; only columns inside the width are
// then recoloured.
Image MakeFilled(int width, int height, int extra, std::uint16_t colour) {
    Image image = MakeCoded(width, height, extra);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Row16(y)[x] = colour;
    return image;
}

// When the pitch is exactly two bytes per pixel there is nothing to visit and the check passes. A
// failing ASSERT leaves only this helper, and the calling test goes on.
void ExpectPaddingIntact(const Image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = image.width; x < image.pitch / 2; ++x)
            ASSERT_EQ(image.Row16(y)[x], kPadding) << "padding at " << x << "," << y;
}

}  // namespace

TEST(AllocateImage, RefusesSizesThatCannotHoldTheRows) {
    struct Case {
        int width, height, pitch, bitsPerPixel;
    };
    // Besides zero and negative sizes, two pitches are one byte short: four 16-bit pixels need 8
    // bytes and get 7, five 8-bit pixels need 5 and get 4.
    for (const Case& c : {Case{0, 4, 8, 16}, Case{4, 0, 8, 16}, Case{-1, 4, 8, 16}, Case{4, 4, 7, 16}, Case{5, 4, 4, 8},
                          Case{4, 4, 8, 0}}) {
        Image image;
        // The image is given real pixels first, so the zero fields checked below show that a
        // refusal also clears what was there before.
        ASSERT_TRUE(AllocateImage(image, 2, 2, 4, 16));
        EXPECT_FALSE(AllocateImage(image, c.width, c.height, c.pitch, c.bitsPerPixel))
            << c.width << "x" << c.height << " pitch " << c.pitch;
        EXPECT_EQ(image.bits, nullptr);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.pitch, 0);
    }
}

TEST(AllocateImage, GivesZeroedRowsOfThePitchAsked) {
    Image image;
    ASSERT_TRUE(AllocateImage(image, 5, 3, PlainPitch16(5), 16));
    EXPECT_EQ(image.pitch, 12);
    EXPECT_EQ(image.bitsPerPixel, 16);
    // Covers 12 * 3 = 36 bytes, so the padding of each row must be zero too.
    for (int i = 0; i < image.pitch * image.height; ++i)
        ASSERT_EQ(image.bits[i], 0) << i;
    FreeImage(image);
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(image.height, 0);
}

TEST(FillImage, SetsEveryPixelAndLeavesThePadding) {
    Image image = MakeCoded(5, 4, 6);
    FillImage(&image, 0x1234);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(image.Row16(y)[x], 0x1234);
    ExpectPaddingIntact(image);
}

// A null pointer and a never allocated Image both count as having no pixels. Where image is the
// destination, its codes must survive the call; the loop at the end checks this for the whole
// series.
TEST(ImageOps, ImagesWithoutPixelsAreLeftAlone) {
    Image empty;
    Image image = MakeCoded(4, 4, 0);
    FillImage(&empty, 1);
    FillImage(nullptr, 1);
    CopyImageAt(&image, 0, 0, nullptr);
    CopyImageAt(nullptr, 0, 0, &image);
    CopyImageAt(&image, 0, 0, &empty);
    TileImage(&image, &empty);
    TileImage(&empty, &image);
    ScaleImage(&image, nullptr);
    ScaleImage(nullptr, &image);
    ScaleImage(&image, &empty);
    DarkenRect(&empty, 0, 0, 10, 10);
    DarkenRect(nullptr, 0, 0, 10, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(image.Row16(y)[x], Code(x, y));
}

TEST(CopyImageAt, PlacesTheSourceWithItsOwnPitch) {
    // The pitches are 24 and 10 bytes, so stepping one image by the other's pitch would reach the
    // wrong rows.
    Image destination = MakeFilled(10, 8, 4, 0x0001);
    const Image source = MakeCoded(3, 2, 4);  // its padding must not be copied
    CopyImageAt(&destination, 4, 5, &source);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 4 && x < 7 && y >= 5 && y < 7;
            ASSERT_EQ(destination.Row16(y)[x], inside ? Code(x - 4, y - 5) : 0x0001) << x << "," << y;
        }
    ExpectPaddingIntact(destination);
}

TEST(CopyImageAt, CutsWhatFallsOutsideTheDestination) {
    struct Case {
        int x, y;
    };
    // At (8, 7) two pixels of the source's top row stay inside, at (-2, -1) only source pixel (2,
    // 1), and at (9, -1) only source pixel (0, 1). The last three positions lie just beyond the
    // right, bottom and left edges and must change nothing.
    for (const Case& c : {Case{8, 7}, Case{-2, -1}, Case{9, -1}, Case{10, 0}, Case{0, 8}, Case{-3, 0}}) {
        Image destination = MakeFilled(10, 8, 4, 0x0001);
        const Image source = MakeCoded(3, 2, 0);
        CopyImageAt(&destination, c.x, c.y, &source);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // This is the uncut rectangle; the loops visit only destination pixels and so do
                // the cutting.
                const bool inside = x >= c.x && x < c.x + 3 && y >= c.y && y < c.y + 2;
                ASSERT_EQ(destination.Row16(y)[x], inside ? Code(x - c.x, y - c.y) : 0x0001)
                    << "at " << c.x << "," << c.y << ": " << x << "," << y;
            }
        ExpectPaddingIntact(destination);
    }
}

TEST(TileImage, RepeatsTheSourceFromTheTopLeftAndCutsTheLastTiles) {
    struct Case {
        int sourceWidth, sourceHeight, width, height;
    };
    // With 5 x 4 into 3 x 2 not even one whole tile fits, and only the source's top left part is
    // drawn.
    for (const Case& c : {Case{3, 2, 7, 5}, Case{5, 4, 3, 2}, Case{1, 1, 4, 3}, Case{7, 5, 7, 5}}) {
        const Image source = MakeCoded(c.sourceWidth, c.sourceHeight, 2);
        Image destination = MakeFilled(c.width, c.height, 6, 0xFFFF);
        TileImage(&destination, &source);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(destination.Row16(y)[x], Code(x % c.sourceWidth, y % c.sourceHeight))
                    << c.sourceWidth << "x" << c.sourceHeight << " into " << c.width << "x" << c.height << ": " << x
                    << "," << y;
        ExpectPaddingIntact(destination);
    }
}

TEST(TileImage, ThreeByTwoIntoSevenByFiveTakesTheseColumnsAndRows) {
    const Image source = MakeCoded(3, 2, 0);
    Image destination = MakeFilled(7, 5, 2, 0);
    TileImage(&destination, &source);
    // Written out by hand, so that this check doesn't rest on the remainder formula of the test
    // above.
    const int columns[7] = {0, 1, 2, 0, 1, 2, 0};
    const int rows[5] = {0, 1, 0, 1, 0};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(destination.Row16(y)[x], Code(columns[x], rows[y]));
}

TEST(ScaleImage, PicksTheNearestSourcePixelRoundingDown) {
    struct Case {
        int source, destination;
        std::vector<int> taken;  // the source index each destination index takes, on both axes
    };
    // Each entry is index * source / destination, rounded down. For 4 to 6, index 4 takes 16 / 6 =
    // 2; for 6 to 4, index 3 takes 18 / 4 = 4, and source pixels 2 and 5 are skipped.
    const Case cases[] = {
        {4, 6, {0, 0, 1, 2, 2, 3}}, {6, 4, {0, 1, 3, 4}}, {3, 3, {0, 1, 2}}, {5, 1, {0}}, {1, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Image source = MakeCoded(c.source, c.source, 4);
        Image destination = MakeFilled(c.destination, c.destination, 2, 0xFFFF);
        ScaleImage(&destination, &source);
        for (int y = 0; y < c.destination; ++y)
            for (int x = 0; x < c.destination; ++x)
                ASSERT_EQ(destination.Row16(y)[x], Code(c.taken[x], c.taken[y]))
                    << c.source << " -> " << c.destination << ": " << x << "," << y;
        ExpectPaddingIntact(destination);
    }
}

TEST(ScaleImage, DestinationsBeyondTwoThousandPixelsAreWhollyDrawn) {
    const Image source = MakeCoded(5, 3, 2);
    // The fill 0xFFFF is no code of a 5 x 3 source, so any pixel left undrawn fails the
    // comparison.
    Image destination = MakeFilled(2500, 2100, 4, 0xFFFF);
    StripeWorkers workers;  // large enough to be shared among cores
    ScaleImage(&destination, &source, &workers);
    for (int y = 0; y < 2100; ++y)
        for (int x = 0; x < 2500; ++x)
            ASSERT_EQ(destination.Row16(y)[x], Code(x * 5 / 2500, y * 3 / 2100)) << x << "," << y;
    ExpectPaddingIntact(destination);
}

TEST(ScaleImage, IndexTimesSizeDoesNotOverflow) {
    // 59999 x 50000 is past 2^31: a 32-bit product would pick a wrong or negative column.
    Image source;
    ASSERT_TRUE(AllocateImage(source, 50000, 1, 100000, 16));
    for (int x = 0; x < 50000; ++x)
        source.Row16(0)[x] = static_cast<std::uint16_t>(x);
    Image destination;
    ASSERT_TRUE(AllocateImage(destination, 60000, 1, 120000, 16));
    ScaleImage(&destination, &source);
    // The widening comes before the multiplication. The last column gives 59999 * 50000 / 60000 =
    // 49999, the last source pixel.
    for (int x = 0; x < 60000; ++x)
        ASSERT_EQ(destination.Row16(0)[x], static_cast<std::uint16_t>(static_cast<std::int64_t>(x) * 50000 / 60000))
            << x;
}

TEST(DarkenRect, HalvesTheRectangleInAnyCornerOrderCutAtTheEdges) {
    struct Case {
        int x0, y0, x1, y1;
        int left, top, right, bottom;  // the pixels expected dark, inclusive; left > right for none
    };
    // Corners are inclusive: 5,5,5,5 darkens one pixel, and 8,9,30,40 is cut at column and row 11.
    // Rectangles wholly off one side expect nothing dark, even where their other axis lies inside
    // the image.
    const Case cases[] = {
        {2, 2, 10, 10, 2, 2, 10, 10},     {10, 10, 2, 2, 2, 2, 10, 10}, {10, 2, 2, 10, 2, 2, 10, 10},
        {5, 5, 5, 5, 5, 5, 5, 5},         {8, 9, 30, 40, 8, 9, 11, 11}, {-3, -4, 1, 2, 0, 0, 1, 2},
        {-20, -20, 40, 40, 0, 0, 11, 11}, {-5, -5, -1, -1, 1, 1, 0, 0}, {-5, 3, -1, 6, 1, 1, 0, 0},
        {3, -6, 6, -1, 1, 1, 0, 0},       {12, 0, 20, 5, 1, 1, 0, 0},   {0, 12, 5, 20, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Image image = MakeFilled(12, 12, 4, 0xFFFF);
        DarkenRect(&image, c.x0, c.y0, c.x1, c.y1);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool dark = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                // White halved channel by channel: 31, 63, 31 become 15, 31, 15, which packs to
                // 0x7BEF.
                ASSERT_EQ(image.Row16(y)[x], dark ? 0x7BEF : 0xFFFF)
                    << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ") at " << x << "," << y;
            }
        ExpectPaddingIntact(image);
    }
}

TEST(DarkenRect, HalvesEveryPixelValueWithoutMixingNeighbours) {
    Image image;
    // 257 * 256 gives 65792 pixels, room for all 65536 values; value 65535 lands at row 255,
    // column 0.
    ASSERT_TRUE(AllocateImage(image, 257, 256, 520, 16));
    for (int v = 0; v < 65536; ++v)
        image.Row16(v / 257)[v % 257] = static_cast<std::uint16_t>(v);
    DarkenRect(&image, 0, 0, 256, 255);
    for (int v = 0; v < 65536; ++v) {
        // For 0x0020, green 1 halves to 0 and the pixel becomes 0. Shifting the whole value
        // instead would carry that bit down into blue, as 0x0010.
        const int red = v >> 11, green = (v >> 5) & 0x3F, blue = v & 0x1F;
        ASSERT_EQ(image.Row16(v / 257)[v % 257], ((red >> 1) << 11) | ((green >> 1) << 5) | (blue >> 1))
            << std::hex << v;
    }
}

// Made band by band, an image is the same pixels as made whole; rows outside the band are not touched
// and bands reaching past the image are cut.
TEST(RowRanges, BandsGiveTheWholeImagePixelsAndTouchNoOtherRow) {
    using Op = void (*)(Image*, const Image*, int, int);
    struct Case {
        const char* name;
        Op rows;
        void (*whole)(Image*, const Image*);
        int sourceWidth, sourceHeight;
    };
    const Case cases[] = {
        {"tile", TileRows, TileImage, 3, 2},
        {"tile_taller_than_a_band", TileRows, TileImage, 4, 9},
        {"scale_up", ScaleRows, ScaleImage, 3, 4},
        {"scale_down", ScaleRows, ScaleImage, 23, 29},
        {"scale_rows_only", ScaleRows, ScaleImage, 11, 3},
    };
    constexpr int W = 11, H = 13;
    for (const Case& c : cases) {
        const Image source = MakeCoded(c.sourceWidth, c.sourceHeight, 4);
        Image whole = MakeFilled(W, H, 6, 1);
        c.whole(&whole, &source);
        for (const int band : {1, 4, 5, 13}) {
            Image banded = MakeFilled(W, H, 6, 1);
            // The last band of each run starts at or past row 13. With band 4 the starts are -2,
            // 2, 6, 10 and 14: the first is cut to rows 0 and 1, and the one from 14 must do
            // nothing.
            for (int from = -band / 2; from < H + band; from += band) {
                // The snapshot is taken afresh for each band, so rows drawn by earlier bands must
                // keep their drawn pixels and rows not yet reached must keep the fill.
                Image before = MakeFilled(W, H, 6, 1);
                for (int y = 0; y < H; ++y)
                    std::copy(banded.Row16(y), banded.Row16(y) + W, before.Row16(y));
                c.rows(&banded, &source, from, from + band);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const bool inBand = y >= from && y < from + band;
                        ASSERT_EQ(banded.Row16(y)[x], inBand ? whole.Row16(y)[x] : before.Row16(y)[x])
                            << c.name << " band " << band << " from " << from << " at " << x << "," << y;
                    }
            }
            ExpectPaddingIntact(banded);
        }
    }
}

TEST(RowRanges, FillRowsFillsOnlyTheBand) {
    Image image = MakeFilled(6, 5, 4, 1);
    // The end row is exclusive: 1 to 3 fills rows 1 and 2, 4 to 40 is cut to row 4, and -3 to 0
    // holds no row of the image.
    FillRows(&image, 7, 1, 3);
    FillRows(&image, 9, 4, 40);
    FillRows(&image, 8, -3, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.Row16(y)[x], y == 1 || y == 2 ? 7 : y == 4 ? 9 : 1) << x << "," << y;
    ExpectPaddingIntact(image);
}
