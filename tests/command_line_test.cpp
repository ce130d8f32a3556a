// A file named on the command line: its picture becomes the first puzzle with the default settings,
// the built-in puzzle's files are written all the same, a picture is known by its content, and a
// file that cannot be opened is named before the built-in puzzle starts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "jpeg_test_support.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/NewPuzzle.h"
#include "play/SaveRestore.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

bool SaveInAnotherRun(const std::string& photo, const std::string& saved);

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        host.codePage1251 = false;
        jpegtest::WritePhoto(folder.File("photo.jpg"), 640, 480);
    }

    FakeHost host;  // before the game, so it outlives it
    ShellWindow window;
    Game game{host, window};
    TempFolder folder;
};

TEST_F(CommandLineTest, APictureStartsAsANewPuzzleWithTheDefaultSettings) {
    const std::string path = folder.File("photo.jpg");
    ASSERT_TRUE(Init(game, path));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), path);
    EXPECT_EQ(game.puzzle.cols, 10);
    EXPECT_EQ(game.puzzle.rows, 8);
    EXPECT_EQ(game.puzzle.groupCount, 80);
    EXPECT_EQ(game.puzzle.nodeVariation, 100);
    EXPECT_EQ(game.puzzle.knobVariation, 100);
    EXPECT_EQ(game.puzzle.rotationAllowed, 1);
    EXPECT_EQ(game.puzzle.clockShown, 1);
    EXPECT_EQ(host.linkText, "photo");
    EXPECT_EQ(game.puzzle.backgroundColour, game.startupPuzzle.header.backgroundColour);  // no game.puzzle had set one
    EXPECT_EQ(game.puzzle.backgroundSolid, game.startupPuzzle.header.backgroundSolid);
    EXPECT_EQ(game.playFieldWidth, 800);
    EXPECT_EQ(game.playFieldHeight, 600);
    EXPECT_TRUE(game.puzzle.view == Puzzle::View::Play);
    EXPECT_TRUE(host.mainWindowShown);
    // The built-in puzzle's files are beside the program as always.
    EXPECT_EQ(game.startupPuzzle.filesWritten, 1u);
    EXPECT_TRUE(std::filesystem::exists(game.programDirectory + std::string(game.startupPuzzle.header.PictureName())));
}

TEST_F(CommandLineTest, ARelativePathIsTakenFromTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const bool started = Init(game, "./photo.jpg");
    std::filesystem::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), folder.File("photo.jpg"));
    EXPECT_EQ(game.puzzle.groupCount, 80);
}

// A picture is known by its content, whatever its name; a saved puzzle of it restores in another run.
std::string GreyJpeg(const TempFolder& folder, const char* name) {
    const std::string path = folder.File(name);
    WriteBytes(path, jpegtest::EncodeJpeg(std::vector<std::uint8_t>(24 * 16 * 3, 128), 24, 16, 3, JCS_RGB));
    return path;
}

TEST_F(CommandLineTest, APictureOfAnotherEndingStartsByItsContent) {
    const std::string path = GreyJpeg(folder, "photo.jpeg");
    ASSERT_TRUE(Init(game, path));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), path);
    EXPECT_EQ(game.puzzle.groupCount, 80);
}

TEST_F(CommandLineTest, ASavedPuzzleOfAPictureOfAnotherEndingRestores) {
    const std::string path = GreyJpeg(folder, "photo.jpeg");
    const std::string saved = folder.File("jpeg.pzq");
    ASSERT_TRUE(SaveInAnotherRun(path, saved));
    ASSERT_TRUE(Init(game, saved));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), path);
    EXPECT_EQ(game.puzzle.groupCount, 24);
}

// A file that is not there, and one whose name the game opens no picture by.
class UnopenedFile : public CommandLineTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnopenedFile, IsNamedAndTheBuiltInPuzzleStarts) {
    const std::string file = folder.File(GetParam());
    if (std::string(GetParam()) == "notes.txt")
        std::ofstream(file) << "Notes, not a picture.\n";
    ASSERT_TRUE(Init(game, file));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(file), std::string::npos);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    EXPECT_EQ(host.linkText, "Frog Puzzle");
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), game.programDirectory + "~~tmp~pzq.avi");
}

INSTANTIATE_TEST_SUITE_P(Files, UnopenedFile, testing::Values("missing.png", "notes.txt"));

// Saves a 6 x 4 puzzle of the photo with 5 s on the clock in a program run of its own (a child
// process, so that this one starts fresh). True when the file was written.
bool SaveInAnotherRun(const std::string& photo, const std::string& saved) {
    const pid_t child = fork();
    if (child == 0) {
        bool written = false;
        {  // the host goes, with its folders, before the child ends
            FakeHost other;
            const ShellWindow window;
            Game game{other, window};
            other.SetMessageHandler(HandlerFor(game));
            NewPuzzleSettings settings;
            settings.picturePath = photo;
            settings.cols = 6;
            settings.rows = 4;
            settings.rotationAllowed = false;
            const bool started = Init(game) && StartPuzzleFromPicture(game, settings);
            game.puzzle.elapsedMs = 5000;
            other.saveAnswer = saved;
            written = started && SavePuzzle(game);
            other.Close();
        }
        _exit(written ? 0 : 1);
    }
    int status = -1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(CommandLineTest, ASavedPuzzleIsRestoredWithItsClock) {
    const std::string photo = folder.File("photo.jpg");
    const std::string saved = folder.File("Game.PZQ");
    ASSERT_TRUE(SaveInAnotherRun(photo, saved));
    ASSERT_TRUE(Init(game, saved));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(game.puzzle.cols, 6);
    EXPECT_EQ(game.puzzle.rows, 4);
    EXPECT_EQ(game.puzzle.groupCount, 24);
    EXPECT_EQ(game.puzzle.rotationAllowed, 0);
    EXPECT_EQ(game.puzzle.elapsedMs, 5000u);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), photo);
    EXPECT_TRUE(host.mainWindowShown);
}

TEST_F(CommandLineTest, ABrokenSavedPuzzleSaysSoOverTheBuiltInPuzzle) {
    const std::string saved = folder.File("broken.pzq");
    std::ofstream(saved) << "Notes, not a saved game.puzzle.\n";
    ASSERT_TRUE(Init(game, saved));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "Restore broking");
    EXPECT_EQ(game.puzzle.groupCount, 49);
    EXPECT_EQ(host.linkText, "Frog Puzzle");
}

TEST_F(CommandLineTest, WithoutAFileTheBuiltInPuzzleStarts) {
    EXPECT_EQ(GameMain(game), 0);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(game.puzzle.groupCount, 49);
}

}  // namespace
