// The magnifier on its own: reading the lens, hitting only visible pixels, dragging, the zoom menu, and
// the glass showing the field under it enlarged, clamped at the field's edges and clipped to it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/PixelFormat.h"
#include "platform/Resources.h"
#include "platform/fake/FakeHost.h"
#include "puzzle/Magnifier.h"

using namespace tolvi;

namespace {

// Lens indices of the fixture and their colours (blue, green, red in the file).
enum : std::uint8_t {
    // These values are both the pixel bytes of the fixture's TGA and the slots of its colour map.
    // Clear gets no entry of its own because the map starts out all zero.
    Clear = 0,  // black
    Rim = 1,  // orange
    Handle = 2,  // brown
    // RGB565 drops the low three bits of red and blue and the low two of green, so 7, 3 and 7 all
    // become 0.
    NearBlack = 3,  // (7, 3, 7): black once in RGB565, so transparent too
    // The same loss in the other direction: 250 and 249 become 31 and 252 becomes 63, the largest
    // value of each channel.
    NearWhite = 4,  // (250, 252, 249): white once in RGB565, so glass too
    Glass = 255,
};
// Must be packed from the same red, green and blue that MakeLensTga stores for Rim, since the
// tests compare drawn pixels with it.
constexpr std::uint16_t RimColour = PackPixel(230, 120, 40);
constexpr std::uint16_t HandleColour = PackPixel(110, 60, 30);

// An uncompressed colour-mapped TGA of the lens layout with the fixture's colours.
std::vector<std::uint8_t> MakeLensTga(int width, int height, const std::function<std::uint8_t(int, int)>& index,
                                      std::uint8_t descriptor = 0x20, int mapEntries = 256) {
    // The 18-byte header: no id field, a colour map, image type 1 (uncompressed, colour-mapped),
    // the number of map entries, 24 bits per entry, then width, height, 8 bits per pixel and the
    // descriptor. Two-byte values go lowest byte first. Header and map take 18 + 768 bytes, so the
    // pixels start at 786.
    std::vector<std::uint8_t> tga = {0,
                                     1,
                                     1,
                                     0,
                                     0,
                                     static_cast<std::uint8_t>(mapEntries),
                                     static_cast<std::uint8_t>(mapEntries >> 8),
                                     24,
                                     0,
                                     0,
                                     0,
                                     0,
                                     static_cast<std::uint8_t>(width),
                                     static_cast<std::uint8_t>(width >> 8),
                                     static_cast<std::uint8_t>(height),
                                     static_cast<std::uint8_t>(height >> 8),
                                     8,
                                     descriptor};
    // The map has 256 entries whatever mapEntries says, so asking for 128 changes only the
    // header's claim and not the layout behind it.
    std::vector<std::uint8_t> map(256 * 3, 0);
    auto set = [&](int i, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // Entries are stored blue first. Glass, at slot 255, fills bytes 765 to 767, the end of
        // the map.
        map[i * 3] = b;
        map[i * 3 + 1] = g;
        map[i * 3 + 2] = r;
    };
    set(Rim, 230, 120, 40);
    set(Handle, 110, 60, 30);
    set(NearBlack, 7, 3, 7);
    set(NearWhite, 250, 252, 249);
    set(Glass, 255, 255, 255);
    tga.insert(tga.end(), map.begin(), map.end());
    // Row 0 is written first for every descriptor; the descriptor byte does not affect the pixel
    // order here.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            tga.push_back(index(x, row));
    return tga;
}

// A 60 x 72 lens drawn like the program's: a glass disc in the upper square inside an orange rim, a
// handle below it to the right; a near-black speck on the rim's outside and near-white flecks in the glass.
constexpr int LensWidth = 60;
// The disc and rim reach 28 pixels from (30, 30) and so fit the upper 60 x 60 square; the 12 rows
// below it hold only handle and clear pixels.
constexpr int LensHeight = 72;
// The order of the tests matters: the disc and rim are decided by distance first, so the handle
// begins only outside the rim. The handle and corner tests have no lower or upper limit in some
// directions, so callers must pass only points on the lens.
std::uint8_t FixtureIndex(int x, int row) {
    const int dx = x - 30, dy = row - 30;
    const int d2 = dx * dx + dy * dy;
    // Every seventh diagonal is near-white: (28, 28) sums to 56 and is a fleck, while the centre
    // (30, 30) sums to 60 and is plain glass.
    if (d2 < 22 * 22)
        return (x + row) % 7 == 0 ? NearWhite : Glass;
    if (d2 < 28 * 28)
        return Rim;
    if (row >= 52 && x >= 44 && x < 56)
        return Handle;
    if (row < 4 && x < 4)
        return NearBlack;
    return Clear;
}

// The magnifier keeps a pointer into tga instead of its own copy of the pixels, so tga must live
// as long as the magnifier and must not be resized after SetUp.
struct FixtureLens {
    std::vector<std::uint8_t> tga = MakeLensTga(LensWidth, LensHeight, FixtureIndex);
    Magnifier magnifier;
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    FixtureLens() { EXPECT_TRUE(magnifier.SetUp(tga, 0, 0)); }
};

// A back buffer with padding at the end of every row and a different value in every pixel.
struct Field {
    // Makes the pitch differ from the width: a field 200 wide has rows 406 bytes apart. Drawing
    // that stepped by width would land in the wrong place and show up.
    static constexpr int Pad = 3;
    // Larger than any value Original gives on the fields used here; the highest is 149 * 256 + 200
    // = 38344, against 48879.
    static constexpr std::uint16_t PadValue = 0xBEEF;
    Field(int w, int h) {
        image.width = w;
        image.height = h;
        image.pitch = (w + Pad) * 2;
        image.bitsPerPixel = 16;
        pixels.assign(static_cast<std::size_t>(w + Pad) * h, PadValue);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y) * (w + Pad) + x] = Original(x, y);
        // Set after pixels has its final size, since a later resize could move the storage. A
        // copied Field would still point at the pixels of the one it came from.
        image.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
    }
    // The added 1 keeps the first pixel from being 0, so that the black of an uncovered glass
    // pixel cannot be mistaken for field content. Values stay distinct for fields up to 256 wide:
    // (65, 55) gives 55 * 256 + 66 = 14146.
    static std::uint16_t Original(int x, int y) { return static_cast<std::uint16_t>(y * 256 + x + 1); }
    std::uint16_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * (image.width + Pad) + x]; }
    Image image;
    std::vector<std::uint16_t> pixels;
};

// Checks every pixel of the field, padding included, after the magnifier at (mx, my) drew into it:
// glass shows the source square from (sx, sy) enlarged by zoom (black where the field has no pixel),
// rim and handle show their colours, everything else is untouched.
void ExpectComposed(const Field& field, int mx, int my, int zoom, int sx, int sy) {
    const int w = field.image.width, h = field.image.height;
    int glassSeen = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w + Field::Pad; ++x) {
            const std::uint16_t got = field.pixels[static_cast<std::size_t>(y) * (w + Field::Pad) + x];
            if (x >= w) {
                ASSERT_EQ(got, Field::PadValue) << "padding at " << x << ", " << y;
                continue;
            }
            const int c = x - mx, r = y - my;
            // Needed before FixtureIndex, which would report a handle for points far below the
            // lens and a speck for points up and left of it.
            const bool onLens = c >= 0 && c < LensWidth && r >= 0 && r < LensHeight;
            const std::uint8_t index = onLens ? FixtureIndex(c, r) : std::uint8_t{Clear};
            std::uint16_t want = Field::Original(x, y);
            if (index == Glass || index == NearWhite) {
                // The integer division makes each source pixel cover zoom x zoom glass pixels. At
                // zoom 3 with the lens at (50, 40), lens pixel (30, 30) reads from 70 + 10 = 80
                // and 60 + 10 = 70, the very point it covers.
                const int fx = sx + c / zoom, fy = sy + r / zoom;
                // Only the far edges need a test, because sx and sy are at least 0 in every call
                // and c and r are not negative on the lens.
                want = fx < w && fy < h ? Field::Original(fx, fy) : 0;
                ++glassSeen;
            } else if (index == Rim) {
                want = RimColour;
            } else if (index == Handle) {
                want = HandleColour;
            }
            ASSERT_EQ(got, want) << "at " << x << ", " << y << " (lens " << c << ", " << r << ")";
        }
    }
    // Guards against a placement that puts no glass on the field, where the glass rule would go
    // unchecked.
    EXPECT_GT(glassSeen, 0);
}

TEST(Magnifier, ProgramLensHasTheGlassInTheUpperSquareAndTheHandleDownToTheRight) {
    Magnifier magnifier;
    ASSERT_TRUE(magnifier.SetUp(100, 100));
    EXPECT_EQ(magnifier.width, 300);
    EXPECT_EQ(magnifier.height, 364);
    // The lens is read in place from the program's resource, past the 18-byte header and the
    // 768-byte map.
    EXPECT_EQ(magnifier.lensPixels, FindResource("LUPA", 180).data() + 786);
    auto colour = [&](int x, int y) { return magnifier.palette[magnifier.lensPixels[y * 300 + x]]; };
    EXPECT_EQ(colour(150, 150), Magnifier::GlassColour);
    for (const auto& [x, y] : {std::pair{0, 0}, {299, 0}, {0, 363}, {299, 363}, {0, 150}, {150, 0}, {20, 340}})
        EXPECT_EQ(colour(x, y), Magnifier::ClearColour) << x << ", " << y;
    int handlePixels = 0;
    for (int y = 0; y < 364; ++y) {
        for (int x = 0; x < 300; ++x) {
            const std::uint16_t c = colour(x, y);
            if (c == Magnifier::GlassColour) {
                const int dx = x - 150, dy = y - 150;
                // The glass has to stay within 140 pixels of (150, 150), the middle of the upper
                // 300 x 300 square.
                ASSERT_LT(dx * dx + dy * dy, 140 * 140) << "glass outside the disc at " << x << ", " << y;
            }
            // Below the upper square only the handle may be visible, and only to the right of
            // column 200.
            if (y >= 300 && c != Magnifier::ClearColour) {
                ASSERT_NE(c, Magnifier::GlassColour) << x << ", " << y;
                ASSERT_GT(x, 200) << "handle pixel left of the lower right at " << x << ", " << y;
                ++handlePixels;
            }
        }
    }
    // Without a minimum, a lens with no handle at all would pass the loop above.
    EXPECT_GT(handlePixels, 500);
}

TEST(Magnifier, SetUpPlacesItHiddenAtZoomTwoWithBuffersOfTheLensSize) {
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    // Values that differ from the defaults, so that the checks below show the second SetUp
    // resetting them.
    m.shown = 1;
    m.grabbed = 1;
    m.zoom = 5;
    ASSERT_TRUE(m.SetUp(lens.tga, -7, 12));
    EXPECT_EQ(m.x, -7);
    EXPECT_EQ(m.y, 12);
    EXPECT_EQ(m.zoom, 2);
    EXPECT_EQ(m.shown, 0);
    EXPECT_EQ(m.grabbed, 0);
    EXPECT_EQ(m.width, LensWidth);
    EXPECT_EQ(m.height, LensHeight);
    EXPECT_NE(m.zoomPixels, nullptr);
    EXPECT_NE(m.lineBuffer, nullptr);
    EXPECT_EQ(m.lensPixels, lens.tga.data() + 786);
    EXPECT_EQ(m.palette[Rim], RimColour);
}

TEST(Magnifier, RowsAreTakenTopFirstWhateverTheDescriptorSays) {
    for (const std::uint8_t descriptor : {0x00, 0x20, 0x08}) {
        const std::vector<std::uint8_t> tga = MakeLensTga(LensWidth, LensHeight, FixtureIndex, descriptor);
        Magnifier m;
        ASSERT_TRUE(m.SetUp(tga, 0, 0)) << int(descriptor);
        m.shown = 1;
        EXPECT_TRUE(m.HitTest(50, 66)) << int(descriptor);  // the handle, near the bottom
        // Lens point (50, 8) is 884 from the centre in squared distance, outside the rim's 784,
        // and so clear. Read bottom first it would be row 63, which is handle.
        EXPECT_FALSE(m.HitTest(50, 8)) << int(descriptor);  // clear, near the top (handle if flipped)
    }
}

TEST(Magnifier, AMalformedLensLeavesAMagnifierThatIsNeverHitOrDrawn) {
    const std::vector<std::uint8_t> good = MakeLensTga(LensWidth, LensHeight, FixtureIndex);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> tga;
    };
    // The good lens has 786 + 60 * 72 = 5106 bytes, so the short one breaks off at 5105, with a
    // header that is still correct.
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 18)},
        {"one pixel short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"a map of 128 entries", MakeLensTga(LensWidth, LensHeight, FixtureIndex, 0x20, 128)},
        {"zero width", MakeLensTga(0, LensHeight, FixtureIndex)},
    };
    Case trueColour{"true colour", good};
    // Byte 2 is the image type; 2 means uncompressed true colour, which has no palette indices.
    trueColour.tga[2] = 2;
    cases.push_back(trueColour);
    for (const Case& c : cases) {
        Magnifier m;
        EXPECT_FALSE(m.SetUp(c.tga, 0, 0)) << c.what;
        // Shown by hand, so that the missing hit and the untouched field come from the rejected
        // lens and not from being hidden.
        m.shown = 1;
        EXPECT_FALSE(m.HitTest(30, 30)) << c.what;
        Field field(80, 80);
        const std::vector<std::uint16_t> before = field.pixels;
        m.Draw(&field.image);
        EXPECT_EQ(field.pixels, before) << c.what;
    }
}

TEST(Magnifier, HitsOnlyVisiblePixelsOfTheShownLens) {
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    // With the lens at (100, 40), subtracting that from a case's point gives its lens pixel: (128,
    // 68) is the fleck at (28, 28) and (150, 112) is row 72, just past the last one.
    m.x = 100;
    m.y = 40;
    struct Case {
        int mx, my;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {130, 70, true, "glass"},
        {101 + 30, 40 + 30 + 24, true, "rim below the glass"},
        {150, 110, true, "handle"},
        {128, 68, true, "near-white fleck, white after conversion"},
        {101, 41, false, "near-black speck, black after conversion"},
        {100 + 57, 42, false, "clear corner"},
        {99, 70, false, "left of the rectangle"},
        {160, 70, false, "one past the right edge"},
        {130, 39, false, "above"},
        {150, 112, false, "one past the bottom"},
    };
    // The same points are tried while hidden first, including the glass and handle, to show that
    // visibility is decided before pixels.
    for (const Case& c : cases)
        EXPECT_FALSE(m.HitTest(c.mx, c.my)) << "hidden: " << c.what;
    m.shown = 1;
    for (const Case& c : cases)
        EXPECT_EQ(m.HitTest(c.mx, c.my), c.hit) << c.what;
}

TEST(Magnifier, DragMovesItByTheMouseMovementWithoutLimit) {
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    m.x = 100;
    m.y = 100;
    m.shown = 1;
    m.BeginDrag(120, 130);
    EXPECT_EQ(m.grabbed, 1);
    m.FollowMouse(125, 127);
    // The moves add up to the distance from the press: (5, -3) and then (-35, 13) make (-30, 10),
    // leaving the lens at (70, 110). The next jump of (-500, -700) takes it to (-430, -590).
    m.FollowMouse(90, 140);
    EXPECT_EQ(m.x, 100 + (90 - 120));
    EXPECT_EQ(m.y, 100 + (140 - 130));
    m.FollowMouse(90 - 500, 140 - 700);  // off the field entirely
    EXPECT_EQ(m.x, -430);
    EXPECT_EQ(m.y, -590);
    m.EndDrag();
    EXPECT_EQ(m.grabbed, 0);
    // After EndDrag a mouse movement must no longer change the position.
    m.FollowMouse(0, 0);
    EXPECT_EQ(m.x, -430);
    EXPECT_EQ(m.y, -590);
}

TEST(Magnifier, AHiddenMagnifierDoesNotMoveAndStillEndsItsDrag) {
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    m.x = 10;
    m.y = 20;
    m.shown = 1;
    m.BeginDrag(50, 50);
    // Hiding in the middle of a drag leaves it grabbed, so EndDrag must still clear the grab
    // although the lens did not move.
    m.shown = 0;
    m.FollowMouse(80, 90);
    EXPECT_EQ(m.x, 10);
    EXPECT_EQ(m.y, 20);
    m.EndDrag();
    EXPECT_EQ(m.grabbed, 0);
}

TEST(Magnifier, MenuShowsTheFourZoomsAtTheMouseWithOnlyTheCurrentOneChecked) {
    FakeHost host;
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    for (int zoom = 2; zoom <= 5; ++zoom) {
        // Set directly on each pass, so the check mark is tested for each zoom regardless of what
        // the previous menu returned.
        m.zoom = zoom;
        m.OpenMenu(host, 17 + zoom, 33);
        // The host keeps every menu it was shown, one more per pass: the first, at zoom 2, makes
        // one.
        ASSERT_EQ(host.menus.size(), static_cast<std::size_t>(zoom - 1));
        const FakeHost::Menu& shown = host.menus.back();
        EXPECT_EQ(shown.x, 17 + zoom);
        EXPECT_EQ(shown.y, 33);
        ASSERT_EQ(shown.items.size(), 4u);
        const char* texts[] = {"x&2", "x&3", "x&4", "x&5"};
        for (int i = 0; i < 4; ++i) {
            // Item i stands for zoom i + 2, so commands 137 to 140 belong to zooms 2 to 5.
            EXPECT_EQ(shown.items[i].command, 137 + i);
            EXPECT_EQ(shown.items[i].text, texts[i]);
            EXPECT_EQ(shown.items[i].checked, i + 2 == zoom) << "zoom " << zoom << ", item " << i;
        }
    }
}

// Where the glass's source square starts, for a 60-wide lens on a 200 x 150 field.
struct DrawCase {
    // Used as the printed value and, with other characters replaced, as the test's name, so it
    // must stay unique among the cases.
    const char* what;
    int x, y, zoom;
    int sx, sy;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DrawCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

class MagnifierDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(MagnifierDraw, GlassShowsTheFieldUnderItEnlarged) {
    const DrawCase& c = GetParam();
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    m.x = c.x;
    m.y = c.y;
    m.zoom = c.zoom;
    m.shown = 1;
    Field field(200, 150);
    m.Draw(&field.image);
    ExpectComposed(field, c.x, c.y, c.zoom, c.sx, c.sy);
}

// Traced for the clamped cases: at x -20 and zoom 2 the square would start at -20 + 15 = -5 and is
// moved to 0. At x 170 and zoom 3 it would run from 190 to 210 on a field 200 wide and is moved
// back to 180, while vertically 120 to 140 still fits in 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagnifierDraw,
    ::testing::Values(
        // Centred on the middle of the upper square: a side of 60 / zoom, from (60 - side) / 2 in.
        DrawCase{"zoom 2", 50, 40, 2, 50 + 15, 40 + 15}, DrawCase{"zoom 3", 50, 40, 3, 50 + 20, 40 + 20},
        DrawCase{"zoom 4", 50, 40, 4, 50 + 22, 40 + 22}, DrawCase{"zoom 5", 50, 40, 5, 50 + 24, 40 + 24},
        // Against an edge the square stops at it, so the view no longer follows the glass's centre.
        DrawCase{"past the left edge", -20, 40, 2, 0, 55}, DrawCase{"past the top edge", 30, -50, 4, 52, 0},
        DrawCase{"over the right and bottom edges", 170, 100, 3, 200 - 20, 100 + 20},
        DrawCase{"far over the bottom edge", 20, 120, 2, 35, 150 - 30}),
    [](const ::testing::TestParamInfo<DrawCase>& param) {
        // Test names may hold only letters, digits and underscores, so "zoom 2" becomes "zoom_2".
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Magnifier, DrawsNothingWhenHiddenOrWhollyOffTheField) {
    struct Case {
        const char* what;
        int x, y;
        bool shown;
    };
    // The positions off the field are the nearest ones without overlap: at x -60 the last lens
    // column lies at -1, and at x 200 the first lies just past the field.
    const Case cases[] = {
        {"hidden", 50, 40, false},
        {"left of the field", -LensWidth, 40, true},
        {"above the field", 50, -LensHeight, true},
        {"right of the field", 200, 40, true},
        {"below the field", 50, 150, true},
    };
    for (const Case& c : cases) {
        FixtureLens lens;
        lens.magnifier.x = c.x;
        lens.magnifier.y = c.y;
        lens.magnifier.shown = c.shown;
        Field field(200, 150);
        const std::vector<std::uint16_t> before = field.pixels;
        lens.magnifier.Draw(&field.image);
        EXPECT_EQ(field.pixels, before) << c.what;
    }
}

TEST(Magnifier, AFieldSmallerThanTheSourceSquareIsReadOnlyWhereItHasPixels) {
    // At zoom 2 the square has a side of 30; the field is narrower and lower than that.
    FixtureLens lens;
    // The square would start at (10, 5), but the last start that fits is 24 - 30 = -6 across and
    // 18 - 30 = -12 down. The lower limit of 0 must win over these, so the expected origin is (0,
    // 0).
    Magnifier& m = lens.magnifier;
    m.x = -5;
    m.y = -10;
    m.shown = 1;
    Field field(24, 18);
    m.Draw(&field.image);
    ExpectComposed(field, -5, -10, 2, 0, 0);
}

TEST(Magnifier, EachFrameShowsTheFieldAsItIsNow) {
    FixtureLens lens;
    Magnifier& m = lens.magnifier;
    m.x = 50;
    m.y = 40;
    m.shown = 1;
    Field first(200, 150);
    m.Draw(&first.image);
    // The same magnifier draws again without moving, so anything kept from the first frame would
    // show.
    Field second(200, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            second.pixels[static_cast<std::size_t>(y) * (200 + Field::Pad) + x] = 0x4321;
    m.Draw(&second.image);
    // Lens pixel (30, 30) reads field point (80, 70). Left over from the first field it would be
    // 70 * 256 + 81 = 0x4651 rather than the second field's single value.
    const std::uint16_t glass = second.At(50 + 30, 40 + 30);
    EXPECT_EQ(glass, 0x4321);
    EXPECT_EQ(second.At(50 + 30, 40 + 30 + 24), RimColour);
}

}  // namespace
