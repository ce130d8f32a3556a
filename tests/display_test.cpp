// The display over the fake host: set-up and its failure, presenting directly and through the fixed
// palette, resizing, telling the host when its frames go, and the images it hands out.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/ImageOps.h"
#include "display/Display.h"
#include "platform/fake/FakeHost.h"

using namespace tolvi;

namespace {

// Each test starts from a host that already has its main window and play field, and from a Display
// on which Init has not yet run, so a test picks the screen depth before calling Init itself.
class DisplayTest : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on the play field
    // being there.
    void SetUp() override {
        ASSERT_TRUE(fake.CreateMainWindow("Tolvi! Jigsaw", 0, 0, 806, 644));
        ASSERT_TRUE(fake.CreatePlayField(0, 22, 800, 600));
    }

    // The back buffer's width x height pixels, rows packed, as a presented frame is recorded.
    std::vector<std::uint8_t> Packed(const Image& image) {
        // Copies row by row because the image's pitch may exceed its pixels: a 7-pixel row holds
        // 14 bytes but takes 16, and the 2 padding bytes must not reach the comparison.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.width) * image.height * 2);
        for (int y = 0; y < image.height; ++y)
            std::memcpy(rows.data() + static_cast<std::size_t>(y) * image.width * 2, image.Row8(y),
                        static_cast<std::size_t>(image.width) * 2);
        return rows;
    }

    // Reads one 16-bit pixel out of the recorded bytes, stepping by the recorded frame's width.
    // Nothing checks the range, so x and y must lie inside the last frame.
    std::uint16_t FramePixel(int x, int y) {
        std::uint16_t pixel;
        std::memcpy(&pixel, fake.lastFrame.data() + (static_cast<std::size_t>(y) * fake.lastFrameWidth + x) * 2, 2);
        return pixel;
    }

    // Declared before the display so that it is destroyed after it: a display that has presented
    // still calls its host while being destroyed.
    FakeHost fake;
    Display display;
};

}  // namespace

// The Image object exists from construction, so readiness shows in its bits and not in the pointer
// BackBuffer returns.
TEST(DisplayConstruction, NeedsNoHost) {
    FakeHost fake;
    Display display;
    EXPECT_NE(display.BackBuffer(), nullptr);
    EXPECT_EQ(display.BackBuffer()->bits, nullptr);
    EXPECT_EQ(display.Present(fake), 0);
}

TEST_F(DisplayTest, PresentBeforeInitShowsNothing) {
    EXPECT_EQ(display.Present(fake), 0);
    EXPECT_EQ(fake.framesPresented, 0);
    EXPECT_EQ(display.BackBuffer()->bits, nullptr);
}

// A failed Init must leave the display as if it had never been set up: no pixels, and a Present
// that returns 0 without reaching the host.
TEST_F(DisplayTest, InitFailsWhenTheScreenCannotShowThePlayField) {
    fake.screenDepth = 0;
    EXPECT_EQ(display.Init(fake, 800, 600), 0);
    EXPECT_EQ(display.Present(fake), 0);
    EXPECT_EQ(fake.framesPresented, 0);
    EXPECT_EQ(display.BackBuffer()->bits, nullptr);
}

TEST_F(DisplayTest, InitFailsWithoutAPlayField) {
    fake.DestroyMainWindow();
    EXPECT_EQ(display.Init(fake, 800, 600), 0);
    EXPECT_EQ(display.Present(fake), 0);
}

TEST_F(DisplayTest, InitFailsForAnEmptyPlayField) {
    EXPECT_EQ(display.Init(fake, 0, 600), 0);
    EXPECT_EQ(display.Present(fake), 0);
    EXPECT_EQ(fake.framesPresented, 0);
}

// The pitch comes from rounding the width up to a multiple of four pixels: 801 becomes 804, times
// 2 bytes is 1608. The width itself stays 801.
TEST_F(DisplayTest, InitMakesAZeroedBackBufferOfWholeFourPixelGroups) {
    ASSERT_EQ(display.Init(fake, 801, 3), 1);
    const Image* back = display.BackBuffer();
    ASSERT_NE(back->bits, nullptr);
    EXPECT_EQ(back->width, 801);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pitch, 1608);
    EXPECT_EQ(back->bitsPerPixel, 16);
    // Runs over pitch times height, 4824 bytes, so the padding at the row ends must be zero as
    // well.
    for (int i = 0; i < back->pitch * back->height; ++i)
        ASSERT_EQ(back->bits[i], 0) << i;
}

// Width 7 leaves padding in each row, so a Present that handed rows over without regard to the
// pitch would fail the comparison.
TEST_F(DisplayTest, DeepScreensGetTheBackBufferAsItIs) {
    for (int depth : {16, 24, 32}) {
        fake.screenDepth = depth;
        Display deep;
        ASSERT_EQ(deep.Init(fake, 7, 5), 1);
        Image* back = deep.BackBuffer();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                back->Row16(y)[x] = static_cast<std::uint16_t>(0x1000 * y + 0x0111 * x + 0x0842);
        // The host's counter runs on across the three depths, so the check is on the difference.
        const int before = fake.framesPresented;
        EXPECT_EQ(deep.Present(fake), 1);
        EXPECT_EQ(fake.framesPresented, before + 1);
        EXPECT_EQ(fake.lastFrameWidth, 7);
        EXPECT_EQ(fake.lastFrameHeight, 5);
        EXPECT_EQ(fake.lastFrame, Packed(*back)) << "depth " << depth;
    }
}

// The expected value is the palette entry packed back into 5, 6 and 5 bits: for (170, 146, 146),
// 170 / 8 = 21, 146 / 4 = 36 and 146 / 8 = 18, which gives 0xAC92.
TEST_F(DisplayTest, AnEightBitScreenShowsThePaletteColours) {
    fake.screenDepth = 8;
    ASSERT_EQ(display.Init(fake, 6, 2), 1);
    Image* back = display.BackBuffer();
    struct Shown {
        std::uint16_t pixel, seen;
    };
    // Pure colours survive; 0x8410 is index 164, entry (170, 146, 146); 0x3FFF loses its few red bits.
    const Shown shown[] = {{0xFFFF, 0xFFFF}, {0x0000, 0x0000}, {0xF800, 0xF800}, {0x07E0, 0x07E0},
                           {0x001F, 0x001F}, {0x8410, 0xAC92}, {0x3FFF, 0x07FF}, {0x0821, 0x0000}};
    // Six pixels fill the first row and two start the second; the other four keep the zero from
    // Init.
    for (int i = 0; i < 8; ++i)
        back->Row16(i / 6)[i % 6] = shown[i].pixel;
    const std::vector<std::uint8_t> composed = Packed(*back);

    EXPECT_EQ(display.Present(fake), 1);
    // Fatal checks, because FramePixel would read wrong or missing bytes from a frame of another
    // size.
    ASSERT_EQ(fake.lastFrameWidth, 6);
    ASSERT_EQ(fake.lastFrameHeight, 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(FramePixel(i % 6, i / 6), shown[i].seen) << std::hex << shown[i].pixel;
    EXPECT_EQ(Packed(*back), composed) << "the back buffer itself must stay as composed";
}

// An equal address alone would not show that the pixels survived, so the last pixel is marked and
// read again too.
TEST_F(DisplayTest, ResizeToTheSameSizeKeepsTheBackBuffer) {
    ASSERT_EQ(display.Init(fake, 40, 30), 1);
    Image* back = display.BackBuffer();
    std::uint8_t* bits = back->bits;
    back->Row16(29)[39] = 0x1234;
    display.Resize(fake, 40, 30);
    EXPECT_EQ(back->bits, bits);
    EXPECT_EQ(back->Row16(29)[39], 0x1234);
}

// 1017 is no multiple of four: it is rounded up to 1020 for a pitch of 2040, while the presented
// frame must still be 1017 wide.
TEST_F(DisplayTest, ResizeGivesABackBufferOfExactlyTheNewSize) {
    for (int depth : {16, 8}) {
        fake.screenDepth = depth;
        Display resized;
        ASSERT_EQ(resized.Init(fake, 800, 600), 1);
        resized.Resize(fake, 1017, 713);
        const Image* back = resized.BackBuffer();
        ASSERT_NE(back->bits, nullptr);
        EXPECT_EQ(back->width, 1017);
        EXPECT_EQ(back->height, 713);
        EXPECT_EQ(back->pitch, 2040);
        // Pure red comes through the palette unchanged, so one expected value serves both depths.
        FillImage(resized.BackBuffer(), 0xF800);
        EXPECT_EQ(resized.Present(fake), 1);
        EXPECT_EQ(fake.lastFrameWidth, 1017);
        EXPECT_EQ(fake.lastFrameHeight, 713);
        EXPECT_EQ(FramePixel(1016, 712), 0xF800) << "depth " << depth;
    }
}

TEST_F(DisplayTest, ResizeBeforeInitDoesNothing) {
    display.Resize(fake, 640, 480);
    EXPECT_EQ(display.BackBuffer()->bits, nullptr);
    EXPECT_EQ(display.Present(fake), 0);
}

// The failed resize is seen only through Present, which must return 0 instead of showing the
// earlier 800 x 600 buffer.
TEST_F(DisplayTest, ResizeToAScreenThatCannotShowStopsPresenting) {
    ASSERT_EQ(display.Init(fake, 800, 600), 1);
    fake.screenDepth = 0;
    display.Resize(fake, 640, 480);
    EXPECT_EQ(display.Present(fake), 0);
    EXPECT_EQ(fake.framesPresented, 0);
}

// The host reads a presented frame after the call, so every way the display lets go of its pixels tells
// the host first, while they still hold what the host may take (here a newer frame composed in place).
TEST_F(DisplayTest, TheHostLetsGoOfThePresentedPixelsBeforeTheyGo) {
    struct Case {
        const char* name;
        int depth;
        // Takes the owning pointer by reference so that a case can destroy the display as well as
        // call it.
        std::function<void(std::unique_ptr<Display>&)> drop;
    };
    const Case cases[] = {
        {"set up again", 16, [&](std::unique_ptr<Display>& d) { d->Init(fake, 40, 30); }},
        {"resized", 16, [&](std::unique_ptr<Display>& d) { d->Resize(fake, 50, 30); }},
        {"resized on an 8-bit screen", 8, [&](std::unique_ptr<Display>& d) { d->Resize(fake, 50, 30); }},
        {"resized for a screen that cannot show it", 16,
         [&](std::unique_ptr<Display>& d) {
             // Set after the frame was presented, so the resize itself meets the unusable screen.
             // The next case sets its own depth again.
             fake.screenDepth = 0;
             d->Resize(fake, 50, 30);
         }},
        {"destroyed", 16, [](std::unique_ptr<Display>& d) { d.reset(); }},
    };
    for (const Case& c : cases) {
        fake.screenDepth = c.depth;
        auto shown = std::make_unique<Display>();
        ASSERT_TRUE(shown->Init(fake, 40, 30));
        FillImage(shown->BackBuffer(), 0xF800);
        ASSERT_TRUE(shown->Present(fake));
        // The host must really be holding pixels here, or the release checked below would prove
        // nothing.
        ASSERT_NE(fake.heldBits, nullptr) << c.name;
        // Composed but not presented. On a 16-bit screen, finding this green in lastFrame later
        // proves that the host read the buffer while it was still alive.
        FillImage(shown->BackBuffer(), 0x07E0);
        // Through the palette the host holds the reduced frame, which only a present makes anew.
        const std::vector<std::uint8_t> taken = c.depth == 8 ? fake.lastFrame : Packed(*shown->BackBuffer());
        const int released = fake.framesReleased;
        c.drop(shown);
        // Exactly one release: none would leave the host with a dangling pointer.
        EXPECT_EQ(fake.framesReleased, released + 1) << c.name;
        EXPECT_EQ(fake.heldBits, nullptr) << c.name;
        EXPECT_EQ(fake.lastFrame, taken) << c.name;
        fake.Expose();  // reads nothing now
        EXPECT_EQ(fake.lastFrame, taken) << c.name;
    }
}

// Widths 5, 4, 1 and 2001 round up to 8, 4, 4 and 2004 pixels, and two bytes each give the pitches
// listed.
TEST(GroupedImages, AreZeroedSixteenBitImagesOfWholeFourPixelGroups) {
    struct Case {
        int width, height, pitch;
    };
    for (const Case& c : {Case{5, 3, 16}, Case{4, 1, 8}, Case{1, 2, 8}, Case{2001, 2, 4008}}) {
        const std::unique_ptr<Image> image = NewGroupedImage16(c.width, c.height);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->pitch, c.pitch);
        EXPECT_EQ(image->bitsPerPixel, 16);
        for (int i = 0; i < image->pitch * image->height; ++i)
            ASSERT_EQ(image->bits[i], 0);
    }
    // A size that is not positive gives no image at all, so callers have to check for null.
    EXPECT_EQ(NewGroupedImage16(0, 5), nullptr);
    EXPECT_EQ(NewGroupedImage16(5, -1), nullptr);
}
