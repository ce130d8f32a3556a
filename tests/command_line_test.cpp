// A file named on the command line: its picture becomes the first puzzle with the default settings,
// the built-in puzzle's files are written all the same, and a file that cannot be opened is named
// before the built-in puzzle starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "shell/GlobalObjects.h"
#include "shell/Globals.h"
#include "shell/Shell.h"

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHost(&host);
        host.SetMessageHandler(&DispatchMessage);
        host.codePage1251 = false;
        folder = std::filesystem::temp_directory_path() /
                 ("tolvi-cmdline-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(TOLVI_TESTDATA "/jpeg/pillow-iptc.jpg", folder / "photo.jpg");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        SetHost(nullptr);
    }

    FakeHost host;
    std::filesystem::path folder;
};

TEST_F(CommandLineTest, APictureStartsAsANewPuzzleWithTheDefaultSettings) {
    const std::string path = (folder / "photo.jpg").string();
    ASSERT_TRUE(Init(path));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(std::string(puzzle.pictureSource->fileName), path);
    EXPECT_EQ(puzzle.cols, 10);
    EXPECT_EQ(puzzle.rows, 8);
    EXPECT_EQ(puzzle.groupCount, 80);
    EXPECT_EQ(puzzle.nodeVariation, 100);
    EXPECT_EQ(puzzle.knobVariation, 100);
    EXPECT_EQ(puzzle.rotationAllowed, 1);
    EXPECT_EQ(puzzle.clockShown, 1);
    EXPECT_EQ(host.linkText, "photo");
    EXPECT_EQ(playFieldWidth, 800);
    EXPECT_EQ(playFieldHeight, 600);
    EXPECT_TRUE(puzzle.ViewHandler == &Puzzle::PlayHandler);
    EXPECT_TRUE(host.mainWindowShown);
    // The built-in puzzle's files are beside the program as always.
    EXPECT_EQ(startupPuzzle.filesWritten, 1u);
    EXPECT_TRUE(std::filesystem::exists(programDirectory + std::string(startupPuzzle.header.PictureName())));
}

TEST_F(CommandLineTest, ARelativePathIsTakenFromTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const bool started = Init("./photo.jpg");
    std::filesystem::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(std::string(puzzle.pictureSource->fileName), (folder / "photo.jpg").string());
    EXPECT_EQ(puzzle.groupCount, 80);
}

// A file that is not there, and one whose name the game opens no picture by.
class UnopenedFile : public CommandLineTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnopenedFile, IsNamedAndTheBuiltInPuzzleStarts) {
    const std::string file = (folder / GetParam()).string();
    if (std::string(GetParam()) == "notes.txt")
        std::filesystem::copy_file(TOLVI_TESTDATA "/SOURCES.md", file);
    ASSERT_TRUE(Init(file));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(file), std::string::npos);
    EXPECT_EQ(puzzle.groupCount, 49);
    EXPECT_EQ(host.linkText, "Frog Puzzle");
    EXPECT_EQ(std::string(puzzle.pictureSource->fileName), programDirectory + "~~tmp~pzq.avi");
}

INSTANTIATE_TEST_SUITE_P(Files, UnopenedFile, testing::Values("missing.png", "notes.txt"));

TEST_F(CommandLineTest, WithoutAFileTheBuiltInPuzzleStarts) {
    EXPECT_EQ(GameMain(), 0);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(puzzle.groupCount, 49);
}

}  // namespace
