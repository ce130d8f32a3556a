// Metafile pictures cut into a puzzle as a player starts one: the picture fitted to the metafile's
// aspect, the pieces showing its pixels, and a background bitmap behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bmp_test_support.h"
#include "metafile_test_support.h"
#include "pictures/PictureSource.h"
#include "play/NewGame.h"
#include "play_fixture.h"

using namespace tolvi;

namespace {

class MetafilePuzzleTest : public PlayFixture {
protected:
    // Starts a 4 x 3 puzzle on the metafile under the given name beside the program.
    void StartOn(const std::vector<std::uint8_t>& metafile, const char* name) {
        WriteBytes(game.programDirectory + name, metafile);
        PuzzleHeader header = game.startupPuzzle.header;
        header.SetPictureName(name);
        header.cols = 4;
        header.rows = 3;
        NewGame(game, header);
    }
    // Pixels of the last frame inside the pieces that are neither the background nor black outline.
    int PicturePixels(std::uint16_t background) const {
        int count = 0;
        for (std::size_t i = 0; i + 1 < host.lastFrame.size(); i += 2) {
            const std::uint16_t p = static_cast<std::uint16_t>(host.lastFrame[i] | (host.lastFrame[i + 1] << 8));
            count += p != background && p != 0 && p != 0x8410;
        }
        return count;
    }
};

TEST_F(MetafilePuzzleTest, WindowsAndEnhancedMetafilesBecomePuzzles) {
    std::vector<std::uint8_t> placeable = metafiletest::Placeable(0, 0, 3277, 2130, 1489);  // 211 x 137
    const std::vector<std::uint8_t> drawing = metafiletest::PlainWindowsMetafile(true);
    placeable.insert(placeable.end(), drawing.begin(), drawing.end());
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* name;
        int width, height;  // of the rendering
    } cases[] = {
        {placeable, "~~mf~picture.wmf", 211, 137},
        {metafiletest::PlainEnhancedMetafile(1625, metafiletest::Extra::Polygon), "~~mf~picture.emf", 1625,
         1625},  // its bounds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.bytes, c.name);
        ASSERT_NE(game.puzzle.pictureSource, nullptr);
        EXPECT_EQ(game.puzzle.pictureSource->kind, KindEWMF);
        EXPECT_EQ(game.puzzle.groupCount, 12);
        EXPECT_EQ(game.puzzle.pictureSource->width, c.width);
        EXPECT_EQ(game.puzzle.pictureSource->height, c.height);
        const double fitted = static_cast<double>(game.pictureWidth) / game.pictureHeight;
        const double native = static_cast<double>(game.puzzle.pictureSource->width) / game.puzzle.pictureSource->height;
        EXPECT_NEAR(fitted, native, 0.05);
        host.Tick();
        EXPECT_GT(PicturePixels(static_cast<std::uint16_t>(game.puzzle.backgroundColour)), 1000);
    }
}

TEST_F(MetafilePuzzleTest, ABackgroundBitmapShowsBehindThePieces) {
    BmpFile bitmap;  // 127 x 64, as the tiling below expects
    bitmap.width = 127;
    bitmap.height = 64;
    bitmap.bitsPerPixel = 24;
    bitmap.Write(game.programDirectory + "~~mf~back.bmp");
    PuzzleHeader header = game.startupPuzzle.header;
    header.SetPictureName(StillPicture);
    header.SetBackgroundName("~~mf~back.bmp");
    header.backgroundSolid = 0;
    header.backgroundTiled = 1;
    NewGame(game, header);
    ASSERT_EQ(game.puzzle.background.loaded, 1);
    host.Tick();
    // The field's top-left corner lies outside every piece: the bitmap's first pixel, tiled again 127
    // pixels on.
    const auto pixel = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * host.lastFrameWidth + x) * 2;
        return static_cast<std::uint16_t>(host.lastFrame[i] | (host.lastFrame[i + 1] << 8));
    };
    const std::uint16_t corner = game.puzzle.background.image.Row16(0)[0];
    bool found = false;
    for (int y = 0; y < host.lastFrameHeight && !found; y += 64)
        for (int x = 0; x + 127 < host.lastFrameWidth && !found; x += 127)
            found = pixel(x, y) == corner && pixel(x + 127, y) == corner && corner != game.puzzle.backgroundColour;
    EXPECT_TRUE(found);
}

}  // namespace
