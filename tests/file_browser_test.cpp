// The puzzle browser: the volumes from the mount table, each volume's folder and chosen file, the
// folder lines and their rules, and the dialog's preview, texts and restore.
#include <filesystem>

#include "core/FileBrowser.h"
#include "dialogs/RecordDialogs.h"
#include "dialogs/RestoreDialog.h"
#include "platform/Commands.h"
#include "saved_puzzle_support.h"
#include "shell/Commands.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// Reduces lines to what the user reads, where the brackets tell folders from files, so that order
// and kind are compared together.
std::vector<std::string> Texts(const std::vector<ListLine>& lines) {
    std::vector<std::string> texts;
    for (const ListLine& line : lines)
        texts.push_back(line.Text());
    return texts;
}

// Makes a one-byte file. That is enough for listing by name, but it is not a saved puzzle, so
// opening it in the dialog fails.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// Read while globals are constructed, as the program's own browser reads the mount table.
const std::vector<std::string> volumesAtStart =
    BrowsableVolumes("tmpfs /home/anna/cache tmpfs rw 0 0\n/dev/sda2 /home ext4 rw 0 0\n", "/home/anna");

// Each row tests one rule. The root is listed although only an overlay mounts it, \040 is read as
// a space, and a trailing slash is dropped. /opt/games/home stays out because ending in "home" is
// not enough, while /data/anna is in because it is the home folder passed as the second argument.
TEST(BrowsableVolumes, KeepsRootHomeAndRemovableMediaOfRealFileSystems) {
    const std::string table =
        "overlay / overlay rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "tmpfs /dev/shm tmpfs rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/sdb1 /media/anna/USB\\040Stick vfat rw 0 0\n"
        "/dev/sdc1 /mnt/backup/ ext4 rw 0 0\n"
        "/dev/sdd1 /run/media/anna/CAMERA exfat rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/sda3 /var ext4 rw 0 0\n"
        "/dev/loop0 /mnt/snap squashfs ro 0 0\n"
        "server:/export /srv/data nfs4 rw 0 0\n"
        "/dev/sde1 /opt/games/home ext4 rw 0 0\n"
        "/dev/sdf1 /data/anna ext4 rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"  // mounted twice, listed once
        "garbage\n";
    // The result is ordered by path, not by the order of the table.
    const std::vector<std::string> expected = {
        "/", "/data/anna", "/home", "/media/anna/USB Stick", "/mnt/backup", "/run/media/anna/CAMERA"};
    EXPECT_EQ(BrowsableVolumes(table, "/data/anna"), expected);
    // Even without a mount table the root remains, so the browser has a volume to show.
    EXPECT_EQ(BrowsableVolumes("", ""), std::vector<std::string>{"/"});
}

// volumesAtStart was computed during static initialisation. Whatever BrowsableVolumes looks up
// must be ready by then, or the tmpfs mount below the home folder could slip into the list.
TEST(BrowsableVolumes, PseudoFileSystemsAreLeftOutBeforeMainToo) {
    EXPECT_EQ(volumesAtStart, (std::vector<std::string>{"/", "/home"}));
}

// Volumes are matched by their root and not by their index: /mnt/c moves from 2 to 3 when /media/b
// is inserted, and its folder and the current selection move with it.
TEST(FileBrowser, RefreshKeepsEachVolumesFolderAndFileAndDropsVanishedOnes) {
    FileBrowser browser;
    browser.RefreshDrives({"/", "/media/a", "/mnt/c"});
    browser.drives[1].folder = "/media/a/puzzles";
    browser.drives[1].chosenFile = "frog.pzq";
    browser.drives[2].folder = "/mnt/c/x";
    browser.currentDrive = 2;

    browser.RefreshDrives({"/", "/media/a", "/media/b", "/mnt/c"});
    ASSERT_EQ(browser.drives.size(), 4u);
    EXPECT_EQ(browser.drives[1].folder, "/media/a/puzzles");
    EXPECT_EQ(browser.drives[1].chosenFile, "frog.pzq");
    EXPECT_EQ(browser.drives[2].root, "/media/b");
    // A volume seen for the first time starts at its own root with no file chosen.
    EXPECT_EQ(browser.drives[2].folder, "/media/b");
    EXPECT_EQ(browser.drives[2].chosenFile, "");
    EXPECT_EQ(browser.drives[3].folder, "/mnt/c/x");
    EXPECT_EQ(browser.currentDrive, 3);  // still the same volume

    // The current volume vanishes too. Its index 3 would lie past the two that remain, so the
    // selection falls back to the first.
    browser.RefreshDrives({"/", "/media/b"});  // the volumes before and after it are gone
    ASSERT_EQ(browser.drives.size(), 2u);
    EXPECT_EQ(browser.drives[1].root, "/media/b");
    EXPECT_EQ(browser.currentDrive, 0);

    std::vector<std::string> combo;
    // The return value is the line to select, here the current volume 0.
    EXPECT_EQ(browser.FillDriveCombo(combo), 0);
    EXPECT_EQ(combo, (std::vector<std::string>{"/", "/media/b"}));
}

// Both "/" and the inner volume contain the folder; the more specific root must win. The trailing
// slash is dropped before the folder is stored.
TEST(FileBrowser, StartFolderGoesToTheVolumeHoldingIt) {
    TempFolder folder;
    std::filesystem::create_directories(folder.File("vol/sub"));
    const std::string volume = folder.File("vol");
    FileBrowser browser;
    browser.RefreshDrives({"/", volume});
    browser.SetStartFolder(folder.File("vol/sub") + "/");
    EXPECT_EQ(browser.currentDrive, 1);
    EXPECT_EQ(browser.drives[1].folder, folder.File("vol/sub"));

    browser.SetStartFolder(folder.Path());  // above that volume: the root volume
    EXPECT_EQ(browser.currentDrive, 0);
    EXPECT_EQ(browser.drives[0].folder + "/", folder.Path());

    // Folders that do not exist are ignored, so neither the current volume nor a remembered folder
    // changes.
    browser.SetStartFolder(folder.File("missing"));
    browser.SetStartFolder(folder.File("vol/sub/none"));
    EXPECT_EQ(browser.currentDrive, 0);
    EXPECT_EQ(browser.drives[1].folder, folder.File("vol/sub"));
}

// A default ListLine acts as the parent line. Going up stops at the volume's root, so /media/usb
// does not lead to /media.
TEST(FileBrowser, ParentLineNeverLeavesTheVolume) {
    const struct {
        const char* root;
        const char* folder;
        const char* parent;
    } cases[] = {
        {"/", "/a/b", "/a"},
        {"/", "/a", "/"},
        {"/", "/", "/"},
        {"/media/usb", "/media/usb/x/y", "/media/usb/x"},
        {"/media/usb", "/media/usb/x", "/media/usb"},
        {"/media/usb", "/media/usb", "/media/usb"},
    };
    for (const auto& c : cases) {
        FileBrowser browser;
        // The fields are root, folder and chosen file. The folders need not exist on the machine,
        // since an unreadable one still lists its parent line.
        browser.drives = {{c.root, c.folder, {}}};
        browser.currentDrive = 0;
        std::vector<ListLine> lines;
        // A marker that shows whether the call touched the combo at all.
        std::vector<std::string> combo = {"unchanged"};
        const int selected = browser.OpenListLine(ListLine{}, lines, combo, "*.pzq");
        EXPECT_EQ(browser.drives[0].folder, c.parent) << c.folder;
        // At the top nothing is refilled; otherwise both lists are.
        if (std::string(c.folder) == c.root) {
            // -1 tells the caller that nothing was opened and that its lists still hold.
            EXPECT_EQ(selected, -1);
            EXPECT_EQ(combo, std::vector<std::string>{"unchanged"});
        } else {
            // The combo shows the volume's current folder, not its root.
            EXPECT_EQ(combo, std::vector<std::string>{c.parent});
            EXPECT_EQ(lines.front().Text(), "[..]");
        }
    }
}

class BrowserFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.File("Beta"));
        // Makes all three levels. "alpha" then holds a folder but no file, and "deeper" would show
        // up only if listing wrongly went below the first level.
        std::filesystem::create_directories(folder.File("alpha/empty/deeper"));
        std::filesystem::create_directories(folder.File(".hidden"));
        Touch(folder.File("b.pzq"));
        // The upper-case extension must still match *.pzq.
        Touch(folder.File("a.PZQ"));
        Touch(folder.File("c.pzq"));
        Touch(folder.File("notes.txt"));
        // Matches the pattern, yet must stay out of the list because of its leading dot, as must
        // the .hidden folder.
        Touch(folder.File(".secret.pzq"));
        browser.drives = {{"/", root, {}}};
    }

    TempFolder folder;
    // This is the folder the listing starts in, while the volume's own root is "/". It is
    // initialised from the member above, so the order of the two declarations matters.
    std::string root = folder.File("");
    FileBrowser browser;
    std::vector<ListLine> lines;
};

// The returned index counts the parent line, so the first file is 1. Within each group upper case
// sorts first, which puts Beta before alpha. With no file chosen yet, filling the list also stores
// the first one.
TEST_F(BrowserFolders, ListsParentThenFilesThenFoldersAndRemembersTheChosenFile) {
    EXPECT_EQ(browser.FillFileList(lines, 0, "*.pzq"), 1);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"[..]", "a.PZQ", "b.pzq", "c.pzq", "[Beta]", "[alpha]"}));
    EXPECT_EQ(browser.drives[0].chosenFile, "a.PZQ");

    browser.drives[0].chosenFile = "c.pzq";
    EXPECT_EQ(browser.FillFileList(lines, 0, "*.pzq"), 3);
    // The remembered name is checked against the folder's present content, so a deleted file
    // cannot stay chosen.
    std::filesystem::remove(folder.File("c.pzq"));
    EXPECT_EQ(browser.FillFileList(lines, 0, "*.pzq"), 1);  // gone: the first file instead
    EXPECT_EQ(browser.drives[0].chosenFile, "a.PZQ");
}

TEST_F(BrowserFolders, AnotherVolumeShowsItsRememberedFolderAndFile) {
    browser.drives.push_back({"/media/usb", folder.File("Beta"), "x.pzq"});
    Touch(folder.File("Beta/w.pzq"));
    Touch(folder.File("Beta/x.pzq"));
    // Filling the list for another volume also makes it the current one, and its remembered x.pzq
    // is selected rather than the first file.
    EXPECT_EQ(browser.FillFileList(lines, 1, "*.pzq"), 2);
    EXPECT_EQ(browser.currentDrive, 1);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"[..]", "w.pzq", "x.pzq"}));
    EXPECT_EQ(browser.FillFileList(lines, 0, "*.pzq"), 1);  // and back: the first volume's own folder
    EXPECT_EQ(lines[1].Text(), "a.PZQ");
}

TEST_F(BrowserFolders, AFolderWithoutFilesSelectsNothingAndForgetsTheChosenFile) {
    std::vector<std::string> combo;
    browser.drives[0].chosenFile = "b.pzq";
    // Opening a folder line appends its name to the current folder. Without files the selection is
    // the parent line, 0, and the old b.pzq must not be remembered for a folder that lacks it.
    EXPECT_EQ(browser.OpenListLine({ListLine::Kind::Folder, "alpha"}, lines, combo, "*.pzq"), 0);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"[..]", "[empty]"}));
    EXPECT_EQ(browser.drives[0].chosenFile, "");
    EXPECT_EQ(combo, std::vector<std::string>{folder.File("alpha")});

    // A folder that cannot be read lists only the parent line.
    browser.drives[0].folder = folder.File("vanished");
    EXPECT_EQ(browser.FillFileList(lines, 0, "*.pzq"), 0);
    EXPECT_EQ(Texts(lines), std::vector<std::string>{"[..]"});
}

// The dialog over the running game, with the browser starting in the test's folder.
class RestoreDialogTest : public RunningGame {
protected:
    // The base set-up runs first because it provides the game whose browser is used here. The
    // folder "sub" is why the dialog tests see a "[sub]" line.
    void SetUp() override {
        RunningGame::SetUp();
        std::filesystem::create_directories(folder.File("sub"));
        game.fileBrowser.SetStartFolder(folder.Path());
    }

    // Saves the game as it stands at the call, so a test that wants another layout must move the
    // pieces first. A failed write is reported, but the path is still returned.
    std::string SaveAs(const std::string& name) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(WriteSavedFile(path, CurrentContent()));
        return path;
    }

    TempFolder folder;
};

// The language changes while the same dialog exists, so the texts must be looked up on each call
// and not kept from construction.
TEST_F(RestoreDialogTest, TextsFollowTheInterfaceLanguage) {
    RestoreDialog dialog(game);
    UseEnglishInterface(game);
    EXPECT_EQ(dialog.Title(), "Restore Puzzles");
    EXPECT_EQ(dialog.ToPuzzleText(), "to Puzzle");
    EXPECT_EQ(dialog.PatternLabel(), "Pussles(*.pzq)");
    UseRussianInterface(game);
    EXPECT_EQ(dialog.Title(), "Восстановить ");
    EXPECT_EQ(dialog.ToPuzzleText(), "Играть");
    EXPECT_EQ(dialog.PatternLabel(), "Пазлы(*.pzq)");
}

TEST_F(RestoreDialogTest, OpensOnTheFirstFileWithItsPreviewAndGridLine) {
    const std::string path = SaveAs("game.pzq");
    RestoreDialog dialog(game);
    dialog.Open();
    EXPECT_EQ(Texts(dialog.Lines()), (std::vector<std::string>{"[..]", "game.pzq", "[sub]"}));
    EXPECT_EQ(dialog.SelectedLine(), 1);
    // Which volume holds the temporary folder depends on the machine, so the line is found through
    // the selected index. Its text has no trailing slash, unlike folder.Path().
    EXPECT_EQ(dialog.VolumeLines()[static_cast<std::size_t>(dialog.SelectedVolume())] + "/", folder.Path());
    EXPECT_EQ(dialog.PathText(), path);
    EXPECT_EQ(dialog.SizeText(), "7 * 7 = 49 pies");
    EXPECT_TRUE(dialog.ToPuzzleEnabled());
    EXPECT_EQ(dialog.Preview().width, 200);
    EXPECT_EQ(dialog.Preview().height, 150);
    EXPECT_NE(dialog.Preview().bits, nullptr);
    // Loading the preview must not have raised an error message.
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(RestoreDialogTest, AnEmptyFolderShowsNoPreviewAndAllowsNoRestore) {
    // The inner folder gives a line of its own, which tells a readable folder without files from
    // one that cannot be read.
    std::filesystem::create_directories(folder.File("sub/inner"));
    game.fileBrowser.SetStartFolder(folder.File("sub"));
    RestoreDialog dialog(game);
    dialog.Open();
    EXPECT_EQ(Texts(dialog.Lines()), (std::vector<std::string>{"[..]", "[inner]"}));
    EXPECT_EQ(dialog.SelectedLine(), 0);
    EXPECT_EQ(dialog.Preview().bits, nullptr);
    EXPECT_FALSE(dialog.ToPuzzleEnabled());
    EXPECT_EQ(dialog.PathText(), "");
    const std::vector<GroupState> before = Snapshot();
    // The command is still accepted though the button is disabled: the dialog closes with result
    // 1, and the unchanged snapshot shows that no piece was touched.
    EXPECT_TRUE(dialog.Command(DialogOk));  // closes without restoring
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RestoreDialogTest, AClickOnAFolderLineOpensItAndTheParentLineComesBack) {
    SaveAs("game.pzq");
    // The same content under another name, so the path text tells which of the two files is shown.
    std::filesystem::copy_file(folder.File("game.pzq"), folder.File("sub/inner.pzq"));
    RestoreDialog dialog(game);
    dialog.Open();
    // One selection is enough to open a folder. The lists are refilled and the first file inside
    // is selected and previewed at once.
    dialog.SelectLine(2);  // "[sub]"
    EXPECT_EQ(Texts(dialog.Lines()), (std::vector<std::string>{"[..]", "inner.pzq"}));
    EXPECT_EQ(dialog.SelectedLine(), 1);
    EXPECT_EQ(dialog.PathText(), folder.File("sub/inner.pzq"));
    dialog.SelectLine(0);  // "[..]"
    EXPECT_EQ(Texts(dialog.Lines()), (std::vector<std::string>{"[..]", "game.pzq", "[sub]"}));
    EXPECT_EQ(dialog.PathText(), folder.File("game.pzq"));
}

// The choice lives in the game's file browser and not in the dialog, so it outlasts the dialog and
// is kept even after Cancel.
TEST_F(RestoreDialogTest, ReopeningReturnsToTheFolderAndFileChosenLast) {
    SaveAs("a.pzq");
    SaveAs("b.pzq");
    {
        RestoreDialog dialog(game);
        dialog.Open();
        dialog.SelectLine(2);
        EXPECT_EQ(dialog.PathText(), folder.File("b.pzq"));
        dialog.Command(DialogCancel);
        EXPECT_EQ(dialog.Result(), 0);
    }
    RestoreDialog again(game);
    again.Open();
    EXPECT_EQ(again.SelectedLine(), 2);
    EXPECT_EQ(again.PathText(), folder.File("b.pzq"));
}

TEST_F(RestoreDialogTest, ABrokenFileShowsTheMessageAndKeepsThePreviewShownBefore) {
    SaveAs("a.pzq");
    Touch(folder.File("b.pzq"));
    RestoreDialog dialog(game);
    dialog.Open();
    // Kept to show that the failed load neither replaced nor freed the picture: the address must
    // be the same afterwards.
    const std::uint8_t* pixels = dialog.Preview().bits;
    dialog.SelectLine(2);
    // Exactly one message, so opening on the good a.pzq raised none. The check is fatal because
    // the next lines index the list.
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "Restore broking");
    EXPECT_EQ(host.messageBoxes[0].caption, "Tolvi! Jigsaw");
    EXPECT_FALSE(host.messageBoxes[0].owned);
    EXPECT_EQ(dialog.Preview().bits, pixels);
    EXPECT_EQ(dialog.PathText(), folder.File("a.pzq"));
    // The browser remembers the line clicked although the dialog still shows a.pzq, so the two
    // names differ after a failed load.
    EXPECT_EQ(game.fileBrowser.drives[static_cast<std::size_t>(game.fileBrowser.currentDrive)].chosenFile, "b.pzq");
}

TEST_F(RestoreDialogTest, ToPuzzleRestoresTheFileShownThroughTheToolbarCommand) {
    // Shifts the groups before saving, so that the saved layout differs from the one the game
    // started with.
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        game.puzzle.groupOrder[i]->MoveBy(3, 4);
    const std::vector<GroupState> saved = Snapshot();
    SaveAs("game.pzq");
    // Moves them away again after saving. Without this the final comparison would pass even if
    // nothing were restored.
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        game.puzzle.groupOrder[i]->MoveBy(-30, 40);
    // Neither 0 nor 1, so a script that never ran cannot pass for a result.
    int result = -1;
    // The fake host runs this in place of a user when the command shows the dialog. It has
    // finished by the time Command returns, so capturing locals by reference works.
    host.restoreScript = [&](RestoreDialog& dialog) {
        EXPECT_TRUE(dialog.Command(DialogOk));
        result = dialog.Result();
    };
    Command(game, RestoreCommand);
    EXPECT_EQ(host.restoreDialogsShown, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Snapshot(), saved);
}

}  // namespace
