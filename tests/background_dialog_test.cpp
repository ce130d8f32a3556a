// The "Set Background" dialog driven through the fake host: colour conversions, each command, Default
// with and without the default bitmap, Set and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bmp_test_support.h"
#include "dialogs/BackgroundDialog.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/Commands.h"
#include "shell/ShellWindow.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// Five bits of red, six of green and five of blue widen to bytes by filling the low bits with
// zeros. 0xA514 has the fields 20, 40 and 20, and 20 x 8 = 40 x 4 = 160, an even grey. For the
// same reason 0xFFFF comes back as 248, 252, 248 and not as 255 three times.
TEST(BackgroundColours, FiveSixFiveFieldsBothWays) {
    struct Case {
        std::uint16_t pixel;
        ColourRgb rgb;
    };
    const Case cases[] = {
        {0xA514, {160, 160, 160}}, {0x07E0, {0, 252, 0}},     {0xF800, {248, 0, 0}},
        {0x001F, {0, 0, 248}},     {0xFFFF, {248, 252, 248}}, {0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ColourRgb rgb = RgbFromPixel(c.pixel);
        EXPECT_EQ(rgb.red, c.rgb.red) << c.pixel;
        EXPECT_EQ(rgb.green, c.rgb.green) << c.pixel;
        EXPECT_EQ(rgb.blue, c.rgb.blue) << c.pixel;
        // Widening loses nothing, so narrowing the result must return the very same pixel.
        EXPECT_EQ(PixelFromRgb(rgb), c.pixel);
    }
    // 255 and 252 share the same upper six bits, so full green and the widened green give one
    // pixel value.
    EXPECT_EQ(PixelFromRgb({0, 255, 0}), 0x07E0);
    EXPECT_EQ(PixelFromRgb({255, 255, 255}), 0xFFFF);
    EXPECT_EQ(PixelFromRgb({7, 3, 7}), 0);  // the dropped low bits
}

// The dialog edits its own working state (the dialog... members of the game), and the puzzle's
// fields take it over on Set. Hence each test looks at the working state inside onDialog, while
// the dialog is open, and at the puzzle after OpenBackgroundDialog has returned: 1 after Set, 0
// when the callback ends without it.
class BackgroundDialogTest : public testing::Test {
protected:
    // The puzzle starts on a loaded bitmap, stretched, with blue as the colour behind it. The
    // colour differs from the grey that Default sets, so a test can tell which of the two is in
    // force. The data folder starts without a default bitmap.
    void SetUp() override {
        game.dataDirectory = folder.Path();
        game.puzzle.backgroundColour = 0x001F;
        game.puzzle.backgroundSolid = 0;
        game.puzzle.backgroundTiled = 0;
        ASSERT_EQ(game.puzzle.background.LoadBackground(rgb24.c_str()), 1);
        // The number the host is asked to run; the first dialog test finds it again in dialogsRun.
        game.dialogIds[0] = 150;
    }
    // Puts a bitmap where Default looks for it: under this name in the game's data folder. A test
    // that does not call this gets the case without one.
    void CopyDefaultBitmap() { Bitmap(8, folder.File("fon0.bmp")); }
    // A 127 x 64 bitmap of the given depth.
    static std::string Bitmap(std::uint16_t bitsPerPixel, const std::string& path) {
        // The size is smaller than the 270 x 200 preview both ways, so tiling has to repeat it,
        // and the odd width makes rows that need padding: 381 bytes become 384 at 24 bits a pixel.
        BmpFile file;
        file.width = 127;
        file.height = 64;
        file.bitsPerPixel = bitsPerPixel;
        return file.Write(path);
    }

    FakeHost fake;  // before the game, so it outlives it
    ShellWindow window;
    Game game{fake, window};
    TempFolder folder;
    TempFolder pictures;
    // Members are initialised in the order of declaration, so the folder has to stand above the
    // three paths made in it.
    const std::string rgb24 = Bitmap(24, pictures.File("rgb24.bmp"));
    const std::string pal4 = Bitmap(4, pictures.File("pal4.bmp"));
    const std::string rgb32 = Bitmap(32, pictures.File("rgb32.bmp"));  // a depth it does not read
};

TEST_F(BackgroundDialogTest, OpensOnThePuzzlesSettings) {
    // These checks run only if the dialog really opens; the look at dialogsRun afterwards proves
    // that it did.
    fake.onDialog = [&](FakeHost::Dialog& d) {
        // A radio group is looked up by its first button: IdSolidColour stands for the colour or
        // bitmap pair, IdTile for the tile or resize pair.
        EXPECT_EQ(d.checkedRadio[IdSolidColour], IdBitmap);
        EXPECT_EQ(d.checkedRadio[IdTile], IdResize);
        const auto& swatch = d.pictures[IdColourSwatch];
        EXPECT_EQ(swatch.width, 16);
        // 256 pixels are the whole 16 x 16 swatch.
        EXPECT_EQ(swatch.pixels, std::vector<std::uint16_t>(256, 0x001F));
        const auto& preview = d.pictures[IdPreview];
        EXPECT_EQ(preview.width, 270);
        EXPECT_EQ(preview.height, 200);
        // Stretched: the preview's corners are the bitmap's corners.
        EXPECT_EQ(preview.pixels[0], game.puzzle.background.image.Row16(0)[0]);
        EXPECT_EQ(preview.pixels.back(), game.puzzle.background.image.Row16(63)[126]);
        EXPECT_EQ(game.dialogBackground.loaded, 1);
    };
    Command(game, BackgroundCommand);
    EXPECT_EQ(fake.dialogsRun, std::vector<int>{150});
}

TEST_F(BackgroundDialogTest, ABitmapThatNoLongerLoadsOpensOnTheColour) {
    game.puzzle.background.LoadBackground(folder.File("gone.bmp").c_str());
    fake.onDialog = [&](FakeHost::Dialog& d) {
        // The puzzle's own setting still says bitmap; the dialog falls back to the colour because
        // there is no loaded image to show.
        EXPECT_EQ(game.dialogSolid, 1u);
        EXPECT_EQ(d.checkedRadio[IdSolidColour], IdSolidColour);
        EXPECT_EQ(d.pictures[IdPreview].pixels, std::vector<std::uint16_t>(270 * 200, 0x001F));
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 0);
}

TEST_F(BackgroundDialogTest, RadioButtonsRedrawThePreview) {
    fake.onDialog = [&](FakeHost::Dialog& d) {
        const int before = d.pictures[IdPreview].updates;
        d.Click(IdSolidColour);
        EXPECT_EQ(d.pictures[IdPreview].pixels, std::vector<std::uint16_t>(270 * 200, 0x001F));
        d.Click(IdBitmap);
        d.Click(IdTile);
        // Tiled: the bitmap's 127 columns repeat across.
        EXPECT_EQ(d.pictures[IdPreview].pixels[127], game.puzzle.background.image.Row16(0)[0]);
        // The same going down: the bitmap is 64 rows high, so preview row 64, which begins at
        // pixel 270 x 64, starts again with the bitmap's first row.
        EXPECT_EQ(d.pictures[IdPreview].pixels[270 * 64], game.puzzle.background.image.Row16(0)[0]);
        d.Click(IdResize);
        // One redraw for each of the four clicks, including the return to a choice that was shown
        // before.
        EXPECT_EQ(d.pictures[IdPreview].updates, before + 4);
    };
    OpenBackgroundDialog(game);
}

TEST_F(BackgroundDialogTest, ColourChooserStartsOnTheColourAndAppliesOnlyWhenConfirmed) {
    game.puzzle.backgroundColour = 0xA514;
    fake.onDialog = [&](FakeHost::Dialog& d) {
        const int previews = d.pictures[IdPreview].updates;
        d.Click(IdChooseColour);  // cancelled: nothing changes
        EXPECT_EQ(fake.colourOffered.red, 160);
        EXPECT_EQ(fake.colourOffered.green, 160);
        EXPECT_EQ(fake.colourOffered.blue, 160);
        EXPECT_EQ(game.dialogColour, 0xA514);
        EXPECT_EQ(d.pictures[IdPreview].updates, previews);
        // The chooser answers in full bytes, and the dialog keeps the 16-bit pixel: green 255
        // becomes 0x07E0.
        fake.colourAnswer = ColourRgb{0, 255, 0};
        d.Click(IdChooseColour);
        EXPECT_EQ(game.dialogColour, 0x07E0);
        EXPECT_EQ(d.pictures[IdColourSwatch].pixels, std::vector<std::uint16_t>(256, 0x07E0));
        EXPECT_EQ(d.pictures[IdPreview].updates, previews + 1);
        d.Click(IdSet);
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 1);
    EXPECT_EQ(game.puzzle.backgroundColour, 0x07E0u);
    // The cancelled chooser counts as well.
    EXPECT_EQ(fake.colourChoosers, 2);
}

TEST_F(BackgroundDialogTest, DefaultWithoutTheDefaultBitmapLeavesTheGreyColour) {
    fake.onDialog = [&](FakeHost::Dialog& d) {
        // Default sets colour, solid and tiled even though no bitmap can be loaded.
        d.Click(IdDefault);
        EXPECT_EQ(game.dialogSolid, 1u);
        EXPECT_EQ(game.dialogTiled, 1u);
        EXPECT_EQ(game.dialogColour, 0xA514);
        EXPECT_EQ(game.dialogBackground.loaded, 0);
        EXPECT_EQ(d.checkedRadio[IdSolidColour], IdSolidColour);
        EXPECT_EQ(d.pictures[IdColourSwatch].pixels, std::vector<std::uint16_t>(256, 0xA514));
        EXPECT_EQ(d.pictures[IdPreview].pixels, std::vector<std::uint16_t>(270 * 200, 0xA514));
        d.Click(IdSet);
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 1);
    EXPECT_EQ(game.puzzle.backgroundSolid, 1u);
    EXPECT_EQ(game.puzzle.backgroundColour, 0xA514u);
    EXPECT_EQ(game.puzzle.background.loaded, 1);  // nothing loaded in the dialog: the old bitmap stays
}

TEST_F(BackgroundDialogTest, DefaultWithTheDefaultBitmapLoadsItButKeepsTheColour) {
    CopyDefaultBitmap();
    fake.onDialog = [&](FakeHost::Dialog& d) {
        d.Click(IdDefault);
        EXPECT_EQ(game.dialogBackground.loaded, 1);
        EXPECT_EQ(game.dialogSolid, 1u);
        // The solid setting wins over a loaded bitmap, so the preview stays grey until the bitmap
        // button is clicked.
        EXPECT_EQ(d.pictures[IdPreview].pixels, std::vector<std::uint16_t>(270 * 200, 0xA514));
        d.Click(IdBitmap);
        d.Click(IdSet);
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 1);
    EXPECT_STREQ(game.puzzle.background.path, folder.File("fon0.bmp").c_str());
    EXPECT_EQ(game.puzzle.background.loaded, 1);
    EXPECT_EQ(game.puzzle.backgroundSolid, 0u);
    // Tiling came from Default, as the puzzle started out stretched, and the click on the bitmap
    // button left it on.
    EXPECT_EQ(game.puzzle.backgroundTiled, 1u);
}

TEST_F(BackgroundDialogTest, CancelAfterChoosingABitmapLeavesThePuzzlesBackground) {
    // A copy of the top row's 127 pixels, so that the check after Cancel covers the image itself
    // and not just its path.
    const std::vector<std::uint16_t> before(game.puzzle.background.image.Row16(0),
                                            game.puzzle.background.image.Row16(0) + 127);
    fake.fileAnswer = pal4;
    fake.onDialog = [&](FakeHost::Dialog& d) {
        const int previews = d.pictures[IdPreview].updates;
        d.Click(IdChooseBitmap);
        EXPECT_EQ(fake.filePattern, "*.bmp");
        EXPECT_EQ(d.pictures[IdPreview].updates, previews + 1);
        EXPECT_STREQ(game.dialogBackground.path, pal4.c_str());
        d.Click(IdColourSwatch + 1000);  // an unknown id does nothing
        EXPECT_FALSE(d.ended);
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 0);  // left open: Escape
    EXPECT_STREQ(game.puzzle.background.path, rgb24.c_str());
    EXPECT_EQ(
        std::vector<std::uint16_t>(game.puzzle.background.image.Row16(0), game.puzzle.background.image.Row16(0) + 127),
        before);
    EXPECT_EQ(game.puzzle.backgroundSolid, 0u);
    EXPECT_EQ(game.puzzle.backgroundColour, 0x001Fu);

    // The chooser starts on the last choice next time; a file that does not load redraws nothing.
    fake.fileAnswer = rgb32;
    fake.onDialog = [&](FakeHost::Dialog& d) {
        const int previews = d.pictures[IdPreview].updates;
        d.Click(IdChooseBitmap);
        // The last choice is remembered even though that dialog was cancelled.
        EXPECT_EQ(fake.fileOffered, pal4);
        EXPECT_EQ(d.pictures[IdPreview].updates, previews);
        d.Click(IdSet);
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 1);
    EXPECT_STREQ(game.puzzle.background.path, rgb24.c_str());  // not loaded: kept
}

TEST_F(BackgroundDialogTest, SetReadsTheChosenFileAgain) {
    const std::string copy = folder.File("chosen.bmp");
    Bitmap(4, copy);
    fake.fileAnswer = copy;
    fake.onDialog = [&](FakeHost::Dialog& d) {
        d.Click(IdChooseBitmap);
        std::filesystem::remove(copy);  // gone before Set: the game.puzzle's background ends up empty
        // Set loads the file anew from its path instead of taking over the dialog's pixels. The
        // dialog's bitmap did load, so the puzzle's old one is given up, unlike after a choice
        // that failed to load.
        d.Click(IdSet);
    };
    EXPECT_EQ(OpenBackgroundDialog(game), 1);
    EXPECT_EQ(game.puzzle.background.loaded, 0);
    EXPECT_STREQ(game.puzzle.background.path, copy.c_str());
}

// A file the player chooses that cannot be a background says so, in the interface language, and
// changes nothing; a usable one says nothing.
TEST_F(BackgroundDialogTest, AnUnusableBitmapIsNamedInAMessage) {
    const std::string rle = folder.File("rle.bmp"), text = folder.File("notes.bmp"), plain = folder.File("plain.bmp");
    // The test needs ImageMagick's convert on the machine. The quotes keep the path one word for
    // the shell.
    jpegtest::CommandOutput("convert -size 16x8 gradient:red-blue -type Palette -colors 16 -compress RLE BMP3:'" + rle +
                            "'");
    jpegtest::CommandOutput("convert -size 16x8 gradient:red-blue -compress None BMP3:'" + plain + "'");
    WriteBytes(text, {'n', 'o', 't', 'e', 's'});
    // Byte 30 is the low byte of the compression field: 14 bytes of file header and 16 into the
    // next one. The check makes sure convert really compressed the file, as otherwise the refusal
    // would not be tested.
    ASSERT_EQ(ReadBytes(rle).at(30), 1);  // run-length coded, 8 bits a pixel
    struct Case {
        std::string file;
        std::uint32_t language;
        const char* says;  // nothing when null
    } const cases[] = {
        {rle, LanguageEnglish, "This picture cannot be used as the background"},
        {rle, LanguageRussian, "Эту картинку нельзя сделать фоном"},
        {text, LanguageEnglish, "uncompressed BMP pictures"},
        {plain, LanguageEnglish, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        game.uiLanguage = c.language;
        // Messages pile up in the host, and each case counts its own.
        fake.messageBoxes.clear();
        fake.fileAnswer = c.file;
        fake.onDialog = [&](FakeHost::Dialog& d) {
            const int previews = d.pictures[IdPreview].updates;
            d.Click(IdChooseBitmap);
            EXPECT_EQ(d.pictures[IdPreview].updates, previews + (c.says ? 0 : 1));
            if (c.says) {
                EXPECT_EQ(game.dialogBackground.loaded, 0);
                // A failed ASSERT leaves just the callback; the checks after the dialog still run.
                ASSERT_EQ(fake.messageBoxes.size(), 1u);
                EXPECT_NE(fake.messageBoxes[0].text.find(c.says), std::string::npos) << fake.messageBoxes[0].text;
                EXPECT_NE(fake.messageBoxes[0].text.find(c.file), std::string::npos);
            } else {
                EXPECT_TRUE(fake.messageBoxes.empty());
            }
        };
        // No case clicks Set, so even the usable bitmap leaves the puzzle on its old one.
        EXPECT_EQ(OpenBackgroundDialog(game), 0);
        EXPECT_STREQ(game.puzzle.background.path, rgb24.c_str());
    }
    game.uiLanguage = LanguageEnglish;
}

}  // namespace
