// The running puzzle kept in the player's data folder: written at the orderly stop and once a minute
// after a change, removed once the puzzle is finished, and resumed by the next start unless a file is
// named on the command line or the kept one cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "play/Autosave.h"
#include "play/PlayGlobals.h"
#include "play/SaveRestore.h"
#include "play/Selection.h"
#include "saved_puzzle_support.h"
#include "shell/Shell.h"
#include "started_game.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

namespace fs = std::filesystem;

class AutosaveTest : public RunningGame {
protected:
    bool Kept() const { return fs::exists(AutosavePath(game.userDirectory)); }
    // Moves the top group by (dx, dy), as a drag would leave it.
    void MoveTopGroup(int dx, int dy) { game.puzzle.groupOrder[0]->MoveBy(dx, dy); }
    // Automatic assembly to the end, as the message loop would run it: the puzzle is finished.
    void AssembleAll() {
        host.Send(WindowId::Main, MsgKeyUp, 'A');
        for (int frame = 0; frame < 5000 && (game.flightActive || !host.posted.empty()); ++frame) {
            host.RunPosted();
            host.Tick();
        }
    }
    // A later start of the program on the same folders.
    bool Restart(std::string_view startFile = {}) {
        Shutdown(game);
        return Init(game, startFile);
    }
};

TEST_F(AutosaveTest, TheOrderlyStopKeepsThePuzzleAndTheNextStartResumesIt) {
    MoveTopGroup(37, -21);
    game.puzzle.groupOrder[1]->Rotate();
    game.puzzle.elapsedMs = 83000;
    host.Tick();
    const std::vector<GroupState> before = Snapshot();
    const std::uint64_t elapsed = game.puzzle.elapsedMs;
    host.Close();  // the close box, as SIGTERM and a logout reach the game too
    ASSERT_TRUE(Kept());
    // The file is a saved puzzle of the game's own format, naming the built-in picture as saves do.
    const std::optional<SavedPuzzle> saved = ReadSavedPuzzle(AutosavePath(game.userDirectory));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->preview.picturePath, "built-in:Untitled.avi");
    EXPECT_EQ(saved->elapsedMs, elapsed);

    ASSERT_TRUE(Init(game));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(game.puzzle.elapsedMs, elapsed);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), game.programDirectory + "~~tmp~pzq.avi");
    EXPECT_TRUE(host.messageBoxes.empty());
}

// A desktop session that ends asks for the puzzle to be kept; the game goes on until it is told to stop.
TEST_F(AutosaveTest, TheEndOfTheSessionKeepsThePuzzle) {
    MoveTopGroup(9, 4);
    host.Tick();
    const std::vector<GroupState> before = Snapshot();
    host.Send(WindowId::PlayField, MsgEndSession);
    EXPECT_FALSE(Kept());  // the main window's message only
    host.Send(WindowId::Main, MsgEndSession);
    ASSERT_TRUE(Kept());
    EXPECT_FALSE(host.mainWindowDestroyed);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Snapshot(), before);
}

// A finished puzzle is not resumed: the stop removes what an earlier stop kept, and a finish during
// play removes it within a minute.
class FinishedPuzzle : public AutosaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FinishedPuzzle, IsNotKept) {
    SaveRunningPuzzle(game);
    ASSERT_TRUE(Kept());
    AssembleAll();
    ASSERT_EQ(game.puzzle.groupCount, 1);
    if (GetParam()) {
        SaveRunningPuzzle(game);
    } else {
        host.Tick(60000);
        WaitForAutosave(game.autosave);
    }
    EXPECT_FALSE(Kept());
}

INSTANTIATE_TEST_SUITE_P(Stops, FinishedPuzzle, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& stop) {
                             return stop.param ? "AtTheStop" : "WhilePlaying";
                         });

TEST_F(AutosaveTest, PlayIsKeptOnceAMinuteAtMostAndOnlyAfterAChange) {
    host.Tick();
    const struct {
        const char* step;
        std::uint32_t after;  // ms since the last tick
        bool move;  // the player moved a group before this tick
        bool written;
    } steps[] = {
        {"a change, a minute not yet gone", 30000, true, false},
        {"the minute is over", 30000, false, true},
        {"another minute without a change", 60000, false, false},
        {"a change, 59 s after the last look", 59000, true, false},
        {"a change and a minute", 1000, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        fs::remove(AutosavePath(game.userDirectory));
        if (s.move)
            MoveTopGroup(5, 5);
        host.Tick(s.after);
        WaitForAutosave(game.autosave);
        EXPECT_EQ(Kept(), s.written);
    }
    // A selection the player holds stays held: the save waits for it to be let go.
    fs::remove(AutosavePath(game.userDirectory));
    MoveTopGroup(5, 5);
    const int groups = game.puzzle.groupCount;
    SelectEverything(game);
    ASSERT_GT(game.puzzle.selectionCount, 0);
    const int held = game.puzzle.selectionCount;
    host.Tick(60000);
    WaitForAutosave(game.autosave);
    EXPECT_FALSE(Kept());
    EXPECT_EQ(game.puzzle.selectionCount, held);
    ReleaseSelection(game);
    ASSERT_EQ(game.puzzle.groupCount, groups);
    host.Tick();
    WaitForAutosave(game.autosave);
    EXPECT_TRUE(Kept());
    // What the minute wrote is the puzzle as it lay.
    const std::vector<GroupState> now = Snapshot();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Snapshot(), now);
}

// The kept puzzle gives way to a file named on the command line, and a kept file that cannot be used
// leaves the built-in puzzle, without a word; the start only reads it.
TEST_F(AutosaveTest, TheNextStartResumesOnlyAUsablePuzzleAndOnlyWithoutAFile) {
    TempFolder folder;
    MoveTopGroup(11, 13);
    std::size_t groupsAt = 0;
    const Bytes content = *RunningPuzzleContent(game, groupsAt);
    const std::vector<GroupState> kept = Snapshot();
    // The player's own save lies otherwise.
    MoveTopGroup(-40, 17);
    const std::string mine = folder.File("mine.pzq");
    ASSERT_TRUE(WritePuzzleFile(mine, *RunningPuzzleContent(game, groupsAt)));
    const std::vector<GroupState> player = Snapshot();
    // The same puzzle with a picture that is no longer there.
    const std::string gone = folder.File("gone.jpg");
    Bytes withoutPicture(content.begin() + 4 + GetU32(content, 0) + 1, content.end());
    withoutPicture.insert(withoutPicture.begin(), gone.c_str(), gone.c_str() + gone.size() + 1);
    withoutPicture.insert(withoutPicture.begin(), 4, 0);
    PutU32(withoutPicture, 0, static_cast<std::uint32_t>(gone.size()));

    enum Result { Kept, Players, BuiltIn };
    const struct {
        const char* name;
        Bytes file;
        std::string startFile;
        Result result;
    } cases[] = {
        {"the kept puzzle", content, "", Kept},
        {"a saved puzzle named on the command line", content, mine, Players},
        {"damaged", Bytes(content.begin(), content.begin() + 100), "", BuiltIn},
        {"its picture is gone", withoutPicture, "", BuiltIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shutdown(game);
        ASSERT_TRUE(WriteSavedFile(AutosavePath(game.userDirectory), c.file));
        const Bytes before = ReadBytes(AutosavePath(game.userDirectory));
        host.messageBoxes.clear();
        ASSERT_TRUE(Init(game, c.startFile));
        EXPECT_TRUE(host.messageBoxes.empty());
        const std::vector<GroupState> now = Snapshot();
        EXPECT_EQ(now == kept, c.result == Kept);
        EXPECT_EQ(now == player, c.result == Players);
        EXPECT_EQ(game.puzzle.groupCount, 49);
        EXPECT_EQ(ReadBytes(AutosavePath(game.userDirectory)), before);
    }
}

}  // namespace
