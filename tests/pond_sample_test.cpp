// The pond sample scene the build makes, started as a puzzle: it loads as an animated scene whose
// fish moves from one drawing to the next while the background stays.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/NewGame.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

std::vector<std::uint16_t> Frame(const Image& image) {
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < image.height; ++y)
        pixels.insert(pixels.end(), image.Row16(y), image.Row16(y) + image.width);
    return pixels;
}

}  // namespace

TEST(PondSample, StartsAsAnAnimatedPuzzlePicture) {
    FakeHost host;
    ShellWindow window;
    Game game{host, window};
    host.SetMessageHandler(HandlerFor(game));
    ASSERT_TRUE(Init(game));
    PuzzleHeader header;
    header.fieldWidth = 800;
    header.fieldHeight = 600;
    header.pictureWidth = 640;
    header.pictureHeight = 480;
    header.cols = 4;
    header.rows = 3;
    // A package names its files in the run's folder; the sample comes from the build's data folder.
    std::filesystem::copy_file(game.dataDirectory + "samples/pond.zvk", game.programDirectory + "pond.zvk");
    header.SetPictureName("pond.zvk");
    NewGame(game, header);
    PictureSource& source = *game.puzzle.pictureSource;
    ASSERT_EQ(source.kind, KindMOTI);
    EXPECT_EQ(source.width, 320);
    EXPECT_EQ(source.height, 240);
    Image picture;
    ASSERT_TRUE(AllocateImage(picture, 640, 480, PlainPitch16(640), 16));
    source.DrawPicture(&picture);
    const std::vector<std::uint16_t> first = Frame(picture);
    source.DrawPicture(&picture);
    const std::vector<std::uint16_t> second = Frame(picture);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        changed += first[i] != second[i];
    EXPECT_GT(changed, 50u) << "the fish swims on";
    EXPECT_LT(changed, first.size() / 20) << "the rest stands";
    const std::uint16_t sky = first[10 * 640 + 320];
    EXPECT_GT((sky & 0x1F) * 2, (sky >> 11) * 2 + 8) << "blue sky at the top, not black: " << sky;
    source.ControlPicture(host, CommandStSt, 0, false);
    source.DrawPicture(&picture);
    const std::vector<std::uint16_t> stopped = Frame(picture);
    source.DrawPicture(&picture);
    EXPECT_EQ(Frame(picture), stopped) << "stopped, the fish stands";
    Shutdown(game);
}
