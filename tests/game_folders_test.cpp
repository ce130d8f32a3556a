// The game's folders: the run's private folder and the clearing of what runs that are over left, the
// temporary files of interrupted writes, and a start that cannot write where it must.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ReplacingFile.h"
#include "core/RunFolder.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/BuiltIns.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// A process id no process has: a child that has ended and been waited for.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RunFolder, IsPrivateUniqueAndGoesAtTheEnd) {
    TempFolder root;
    std::string first, second;
    {
        RunFolder a, b;
        ASSERT_TRUE(a.Make(root.Path(), IsBuiltInFileName));
        ASSERT_TRUE(b.Make(root.Path(), IsBuiltInFileName));  // another live run beside it is left alone
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.back(), '/');
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(second));
    }
    EXPECT_TRUE(root.Names().empty());
}

// Folders of runs that are over go with the files the game wrote there, and only those: anything
// else keeps its folder; a live run's folder, a folder not the game's and a folder just made stay.
TEST(RunFolder, TheNextStartClearsWhatRunsThatAreOverLeft) {
    TempFolder root;
    RunFolder live;
    ASSERT_TRUE(live.Make(root.Path(), IsBuiltInFileName));
    Touch(live.Path() + "~~tmp~pzq.avi");
    const auto makeFolder = [&](const std::string& name, bool lock, std::vector<std::string> files, bool old) {
        fs::create_directory(root.File(name));
        if (lock)
            files.push_back(".lock");
        for (const std::string& file : files)
            Touch(root.File(name + "/" + file));
        if (old)
            fs::last_write_time(root.File(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    makeFolder("tolvi-jigsaw-run-crashd", true,
               {"~~tmp~pzq.avi", "~~~tmp_bmp.bmp", "Tolvi! Jigsaw.hlp", "Tolvi! JigsawR.hlp"}, false);
    makeFolder("tolvi-jigsaw-run-player", true, {"~~tmp~pzq.jpg", "mine.pzq"}, false);
    makeFolder("tolvi-jigsaw-run-nolock", false, {"~~tmp~pzq.avi"}, true);
    makeFolder("tolvi-jigsaw-run-young1", false, {"~~tmp~pzq.avi"}, false);
    makeFolder("other-program", true, {"~~tmp~pzq.avi"}, true);

    RemoveFinishedRunFolders(root.Path(), IsBuiltInFileName);
    const std::string liveName = fs::path(live.Path()).parent_path().filename().string();
    EXPECT_EQ(Sorted(NamesIn(root.Path())),
              Sorted({liveName, "tolvi-jigsaw-run-player", "tolvi-jigsaw-run-young1", "other-program"}));
    EXPECT_EQ(NamesIn(root.File("tolvi-jigsaw-run-player")), std::vector<std::string>{"mine.pzq"});
    EXPECT_TRUE(fs::exists(live.Path() + "~~tmp~pzq.avi"));
    EXPECT_EQ(NamesIn(root.File("other-program")).size(), 2u);
}

// Temporary files of a write are named after their target, the writer's process id and a counter;
// those whose writer is no longer running go, nothing else does.
TEST(StaleTemporaryFiles, OnlyThoseOfEndedWritersGo) {
    TempFolder folder;
    const std::string ended = std::to_string(EndedProcess());
    const std::string own = std::to_string(::getpid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"Tolvi! Jigsaw.rcrd.tmp-" + ended + "-0", true},
        {"autosave.pzq.tmp-" + ended + "-12", true},
        {"autosave.pzq.tmp-" + own + "-3", false},  // this run's own write
        {"autosave.pzq.tmp-1-0", false},  // a running process
        {"autosave.pzq.tmp-" + ended + "-", false},
        {"autosave.pzq.tmp-" + ended + "-x", false},
        {"autosave.pzq.tmp-x" + ended + "-0", false},
        {".tmp-" + ended + "-0", false},
        {"autosave.pzq", false},
    };
    for (const auto& c : cases)
        Touch(folder.File(c.name));
    RemoveStaleTemporaryFiles(folder.Path());
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder.File(c.name)), !c.removed) << c.name;

    // A write clears the stale temporary files of its own target, and of no other; a long target's
    // temporary name keeps only the first 64 bytes of its name.
    const std::string longName = std::string(70, 'a') + ".pzq";
    for (const std::string& target : {std::string("game.pzq"), longName}) {
        SCOPED_TRACE(target);
        const std::string stale = folder.File(target.substr(0, 64) + ".tmp-" + ended + "-4");
        Touch(stale);
        Touch(folder.File("other.pzq.tmp-" + ended + "-4"));
        {
            ReplacingFile file(folder.File(target));
            ASSERT_TRUE(file.Write("x", 1) && file.Commit());
        }
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(folder.File("other.pzq.tmp-" + ended + "-4")));
    }
}

class FoldersStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        host.codePage1251 = false;
    }

    FakeHost host;  // before the game, so it outlives it
    ShellWindow window;
    Game game{host, window};
};

// The game writes into the player's data folder (made when missing) and its run's folder, and never
// beside its executable; at the end only the player's files are left.
TEST_F(FoldersStartTest, WritesOnlyWhereThePlayersFilesAndTheRunsFilesGo) {
    ASSERT_FALSE(fs::exists(host.folders.userData));
    ASSERT_TRUE(Init(game));
    EXPECT_TRUE(fs::exists(host.folders.userData + "Tolvi! Jigsaw.rcrd"));
    EXPECT_EQ(game.programDirectory.rfind(host.folders.temporary, 0), 0u);
    EXPECT_TRUE(fs::exists(game.programDirectory + "~~tmp~pzq.avi"));
    EXPECT_TRUE(NamesIn(host.folders.executable).empty());
    host.Close();
    game.startupPuzzle.RemoveFiles();
    game.runFolder.Remove();  // what the end of the program does
    EXPECT_TRUE(NamesIn(host.folders.temporary).empty());
    EXPECT_EQ(Sorted(NamesIn(host.folders.userData)), Sorted({"Tolvi! Jigsaw.rcrd", "autosave.pzq"}));
}

// A folder the game must write that cannot be made stops the start, naming it.
TEST_F(FoldersStartTest, AFolderThatCannotBeWrittenStopsTheStartNamingIt) {
    Touch(host.root + "file");
    const struct {
        const char* name;
        std::string GameFolders::*folder;
    } cases[] = {
        {"temporary folder", &GameFolders::temporary},
        {"data folder", &GameFolders::userData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost fresh;
        Game freshGame{fresh, window};
        fresh.SetMessageHandler(HandlerFor(freshGame));
        fresh.folders.*c.folder = host.root + "file/folder/";  // under a file: never a folder
        EXPECT_FALSE(Init(freshGame));
        ASSERT_EQ(fresh.messageBoxes.size(), 1u);
        EXPECT_EQ(fresh.messageBoxes[0].text, host.root + "file/folder/ not writeble");
        EXPECT_EQ(fresh.messageBoxes[0].caption, "error");
    }
}

}  // namespace
