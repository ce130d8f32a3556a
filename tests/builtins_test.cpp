// The built-in puzzle's files: written beside the program, named after the package, reported when the
// folder cannot take them, and gone when the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/fake/FakeHost.h"
#include "shell/BuiltIns.h"

using namespace tolvi;

namespace fs = std::filesystem;

namespace {

class BuiltInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tolvi-builtins-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        programDirectory = folder.string() + "/";
    }
    void TearDown() override { fs::remove_all(folder); }

    FakeHost host;
    fs::path folder;
    std::string programDirectory;  // where the game would keep its run's files
};

TEST_F(BuiltInsTest, WritesThePictureUnderItsTemporaryNameAndRemovesEverythingAtTheEnd) {
    {
        StartupPuzzle startup;
        ASSERT_TRUE(ExtractBuiltIns(host, programDirectory, startup));
        EXPECT_EQ(startup.filesWritten, 1u);
        EXPECT_EQ(startup.header.PictureName(), "~~tmp~pzq.avi");
        EXPECT_EQ(startup.header.BackgroundName(), "~~~tmp_bmp.bmp");
        PuzzleHeader packaged;
        ASSERT_TRUE(ReadPuzzleHeader(FindResource("JIGSAW", 175), packaged));
        EXPECT_EQ(fs::file_size(folder / "~~tmp~pzq.avi"), packaged.pictureLength);
        EXPECT_EQ(fs::file_size(folder / "~~~tmp_bmp.bmp"), 0u);  // the package has no background
        // A file the program did not write stays, whatever its name.
        std::ofstream(folder / "Tolvi! Jigsaw.gid") << "index";
        EXPECT_TRUE(host.messageBoxes.empty());
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Tolvi! Jigsaw.gid"});
}

TEST_F(BuiltInsTest, AFolderThatCannotBeWrittenStopsTheStartWithThePath) {
    programDirectory = (folder / "missing").string() + "/";
    StartupPuzzle startup;
    EXPECT_FALSE(ExtractBuiltIns(host, programDirectory, startup));
    EXPECT_EQ(startup.filesWritten, 0u);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, programDirectory + "~~tmp~pzq.avi not writeble");
    EXPECT_EQ(host.messageBoxes[0].caption, "error");
    EXPECT_FALSE(host.messageBoxes[0].owned);
}

}  // namespace
