// Saving and restoring the running puzzle: the chooser and the content, a faithful round trip, the
// placement from fractions, and every damaged file refused with the current game left as it was.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "core/ImageOps.h"
#include "jpeg_test_support.h"
#include "platform/Commands.h"
#include "play/Assembly.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "play/NewPuzzle.h"
#include "play/PlayGlobals.h"
#include "play/SaveRestore.h"
#include "play/Selection.h"
#include "saved_puzzle_support.h"
#include "shell/BuiltIns.h"
#include "shell/Commands.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// Finds the piece with this index by walking each group's chain in stacking order and returns the
// head of the group that holds it, not the piece itself. The two are the same while the piece lies
// alone. The pointer is borrowed: the puzzle goes on owning the piece.
Piece* HeadOf(Puzzle& puzzle, int index) {
    for (int i = 0; i < puzzle.groupCount; ++i)
        for (Piece* p = puzzle.groupOrder[i].get(); p; p = p->next.get())
            if (p->record->index == index)
                return puzzle.groupOrder[i].get();
    // No group holds the index, as with 49 in a 7 x 7 grid. The callers here use the result
    // unchecked, so they must pass indices that are on the field.
    return nullptr;
}

// Joins single pieces into one group as play would leave it: each upright at its place in the picture
// offset by (dx, dy), chained in the order given, then the whole group turned.
void Assemble(Puzzle& puzzle, const std::vector<int>& indices, int dx, int dy, int turns) {
    // Raw pointers stay good through the regrouping below, because moving a unique_ptr hands over
    // ownership and leaves the piece at its address. The indices must be distinct and must name
    // pieces that still lie alone: a joined piece would yield its group's head instead.
    std::vector<Piece*> pieces;
    for (int index : indices) {
        Piece* p = HeadOf(puzzle, index);
        // The piece is brought upright before it is placed, since the home coordinates used next
        // describe the unturned picture.
        while (p->record->rotation != 0)
            p->Rotate();
        // MoveBy takes a distance, so the target is turned into one. A piece at x 300 with homeX
        // 100 and dx 20 moves by 100 + 20 - 300 = -180 and ends at 120.
        p->MoveBy(p->record->homeX + dx - p->record->x, p->record->homeY + dy - p->record->y);
        pieces.push_back(p);
    }
    // The first index given becomes the head. It keeps its own slot in the stacking order, while
    // the pieces after it leave theirs.
    Piece* head = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // Only the first groupCount slots are in use, so the search and the rotation stop there.
        // The bound is taken anew in each pass because groupCount has just shrunk.
        const auto end = puzzle.groupOrder.begin() + puzzle.groupCount;
        const auto slot = std::find_if(puzzle.groupOrder.begin(), end,
                                       [&](const std::unique_ptr<Piece>& group) { return group.get() == pieces[i]; });
        // Ownership leaves the slot before the slots shift. The rotation then carries the emptied
        // slot behind the remaining groups, whose order is unchanged, and lowering groupCount puts
        // it out of use.
        std::unique_ptr<Piece> taken = std::move(*slot);
        std::rotate(slot, slot + 1, end);
        --puzzle.groupCount;
        const PieceRecord& r = *pieces[i]->record;
        // The right and lower edges are worked out before boxX and boxY change, as both are sums
        // that need the old corner. With a box at 20 of width 90 and a piece at 100 of width 90,
        // x1 is max(110, 190) = 190, and the width becomes 190 - 20 = 170.
        const int x1 = std::max(head->boxX + head->boxWidth, r.x + r.width);
        const int y1 = std::max(head->boxY + head->boxHeight, r.y + r.height);
        head->boxX = std::min(head->boxX, r.x);
        head->boxY = std::min(head->boxY, r.y);
        head->boxWidth = x1 - head->boxX;
        head->boxHeight = y1 - head->boxY;
        // Only a head carries the size of its group; a piece further down the chain holds 0.
        pieces[i]->groupSize = 0;
        pieces[i - 1]->next = std::move(taken);
    }
    // The size is set before the turns, so that Rotate is called on a group whose size, box and
    // chain already agree.
    head->groupSize = static_cast<int>(pieces.size());
    for (int t = 0; t < turns; ++t)
        head->Rotate();
}

// Adds to the running game a folder for the test's files, a save through the real command, and a
// check that a refused restore leaves the game alone. The tests either save and restore, or take a
// content in memory, change bytes at known offsets and write it out as a file.
class SavedPuzzleTest : public RunningGame {
protected:
    // Saves through the toolbar command into the test's folder.
    std::string Save(const std::string& name = "game.pzq") {
        // The fake chooser answers with this path. It is returned whether or not the save worked,
        // which lets the failure test name the file that should not exist.
        host.saveAnswer = folder.File(name);
        Command(game, SaveCommand);
        return host.saveAnswer;
    }

    // Restoring path fails with the one message and changes nothing of the game.
    void ExpectRefused(const std::string& path) {
        // The state is taken before the restore in two ways: the snapshot compares values, while
        // the two pointers show whether the order's storage or the picture source was replaced by
        // an equal one.
        const std::vector<GroupState> before = Snapshot();
        const std::unique_ptr<Piece>* order = game.puzzle.groupOrder.data();
        PictureSource* source = game.puzzle.pictureSource.get();
        const std::uint64_t elapsed = game.puzzle.elapsedMs;
        // Boxes from earlier steps would spoil the count of exactly one below, which also guards
        // the indexing of the first box.
        host.messageBoxes.clear();
        EXPECT_FALSE(RestorePuzzle(game, path));
        ASSERT_EQ(host.messageBoxes.size(), 1u);
        EXPECT_EQ(host.messageBoxes[0].text, "Restore broking");
        EXPECT_EQ(host.messageBoxes[0].caption, "Tolvi! Jigsaw");
        EXPECT_FALSE(host.messageBoxes[0].owned);
        // A refused restore must also put back the normal cursor, as a successful one does.
        EXPECT_EQ(host.cursor, CursorId::Normal);
        EXPECT_EQ(game.puzzle.groupOrder.data(), order);
        EXPECT_EQ(game.puzzle.pictureSource.get(), source);
        EXPECT_EQ(game.puzzle.elapsedMs, elapsed);
        EXPECT_EQ(Snapshot(), before);
    }

    // A saved puzzle of the running game's groups whose picture path is stored as given.
    std::string SavedWithPicture(const std::string& stored, const std::string& name) {
        VectorWriter writer;
        Image preview;
        // The size is fixed by the offsets in ContentLayout: 150 rows of 400 bytes make the 60000
        // bytes between the pitch and the columns. The picture itself does not matter here.
        AllocateImage(preview, 200, 150, 400, 16);
        WriteSavedStart(writer, stored, preview, game.puzzle.cols, game.puzzle.rows, true, false, 0,
                        game.puzzle.groupCount);
        FreeImage(preview);
        // The groups must follow the start directly and number exactly the groupCount written
        // there, since the reader takes its count from that field.
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            game.puzzle.groupOrder[i]->Save(writer, game.playFieldWidth, game.playFieldHeight);
        const std::string path = folder.File(name);
        EXPECT_TRUE(WriteSavedFile(path, writer.content));
        return path;
    }
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string comes
    // back.
    static std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

    // Being a member, the folder is made anew for each test, so file names can be reused from one
    // test to the next.
    TempFolder folder;
};

TEST(ProposedSaveName, ReplacesTheExtensionOfTheFileName) {
    const struct {
        const char* picture;
        const char* proposed;
    } cases[] = {
        {"/pics/Frog.avi", "/pics/Frog.pzq"},
        {"/pics/Frog.tar.jpg", "/pics/Frog.tar.pzq"},
        {"/pics/Frog", "/pics/Frog.pzq"},
        {"/pi.cs/Frog", "/pi.cs/Frog.pzq"},  // a dot in a folder name is not the extension
        {"Frog.", "Frog.pzq"},
        {"Frog", "Frog.pzq"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedSaveName(c.picture), c.proposed) << c.picture;
}

// The built-in picture's file goes with its run: its puzzle is offered among the player's documents
// under its title, and the file names the picture by the name every later run maps to its own copy.
TEST_F(SavedPuzzleTest, SaveOffersThePictureNameAndWritesPreviewGridAndGroups) {
    // The saved preview is scaled from the back buffer, which the comparison at the end reads too,
    // so something must have been drawn before the save.
    host.Tick();  // a frame in the back buffer
    const std::string path = Save();
    ASSERT_EQ(host.saveOffers.size(), 1u);
    EXPECT_EQ(host.saveOffers[0], host.folders.documents + "Frog Puzzle.pzq");
    EXPECT_EQ(host.cursor, CursorId::Normal);
    EXPECT_EQ(game.puzzle.thumbnail.bits, nullptr);  // the preview is freed again

    const std::optional<SavedPuzzle> saved = ReadSavedPuzzle(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->preview.picturePath, "built-in:Untitled.avi");
    EXPECT_EQ(saved->preview.cols, 7);
    EXPECT_EQ(saved->preview.rows, 7);
    EXPECT_EQ(saved->groups.size(), 49u);
    ASSERT_EQ(saved->preview.width, 200);
    ASSERT_EQ(saved->preview.height, 150);
    ASSERT_EQ(saved->preview.pitch, 400);
    // The expected preview is made with the same scaling from the same buffer, which no tick has
    // redrawn since the save. All 60000 bytes must match, as 200 pixels of 16 bits fill the pitch
    // of 400 without padding.
    Image expected;
    AllocateImage(expected, 200, 150, 400, 16);
    ScaleImage(&expected, game.display.BackBuffer());
    EXPECT_EQ(std::memcmp(saved->preview.pixels.data(), expected.bits, 60000), 0);
}

// A puzzle of the built-in picture saved in one run restores in a later one, whose extracted picture
// lies in another folder; so does one saved by an earlier version, which named the extracted file itself.
TEST_F(SavedPuzzleTest, ABuiltInPuzzleSavedInOneRunRestoresInALaterRun) {
    host.Tick();
    const std::string path = Save();
    const std::string firstRun = game.programDirectory;
    ASSERT_TRUE(Init(game));  // a later run: the first run's folder is gone
    ASSERT_NE(game.programDirectory, firstRun);
    EXPECT_FALSE(std::filesystem::exists(firstRun));
    const std::string extracted = game.programDirectory + "~~tmp~pzq.avi";
    const std::string kept = folder.File("kept.jpg");
    // Two bytes are enough, because the cases below only resolve a name and never load this
    // picture.
    WriteBytes(kept, {0xFF, 0xD8});
    // It shares its file name with the extracted picture but exists in another folder. That
    // separates it from the first run's path: the name alone must not send it to the built-in copy
    // while the file is there.
    const std::string keptLikeExtracted = folder.File("~~tmp~pzq.avi");
    WriteBytes(keptLikeExtracted, {0x52, 0x49});
    const struct {
        std::string stored;
        std::string loaded;
    } cases[] = {
        {"built-in:Untitled.avi", extracted},
        {firstRun + "~~tmp~pzq.avi", extracted},  // an earlier version's name, its file gone
        {kept, kept},  // any other picture is loaded by its own name
        {keptLikeExtracted, keptLikeExtracted},  // a file that is still there is that file
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFromStoredName(game.startupPuzzle, c.stored), c.loaded) << c.stored;

    ASSERT_TRUE(RestorePuzzle(game, path));
    ASSERT_NE(game.puzzle.pictureSource, nullptr);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), extracted);
    EXPECT_EQ(game.puzzle.pictureSource->width, 640);
    EXPECT_EQ(game.puzzle.groupCount, 49);
}

// The chooser is given a usable path even though it cancels, so a save that ignored the cancel
// would leave a file in the folder and be noticed.
TEST_F(SavedPuzzleTest, CancellingTheChooserWritesNothing) {
    host.saveCancels = true;
    host.saveAnswer = folder.File("game.pzq");
    Command(game, SaveCommand);
    EXPECT_EQ(host.saveOffers.size(), 1u);
    EXPECT_TRUE(folder.Names().empty());
}

// The folder in the path does not exist, so the file cannot be created. Both languages share the
// caption and show the full path after the message.
TEST_F(SavedPuzzleTest, AFailedSaveSaysSoInTheInterfaceLanguageAndWritesNothing) {
    for (const bool russian : {false, true}) {
        game.uiLanguage = russian ? LanguageRussian : LanguageEnglish;
        host.messageBoxes.clear();
        const std::string path = Save("no such folder/game.pzq");
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_EQ(host.messageBoxes.size(), 1u);
        EXPECT_EQ(host.messageBoxes[0].text,
                  (russian ? "Не удалось сохранить головоломку:\n" : "The puzzle could not be saved:\n") + path);
        EXPECT_EQ(host.messageBoxes[0].caption, "Tolvi! Jigsaw");
        EXPECT_EQ(host.cursor, CursorId::Normal);
    }
    // A save that works says nothing.
    host.messageBoxes.clear();
    EXPECT_TRUE(std::filesystem::exists(Save()));
    EXPECT_TRUE(host.messageBoxes.empty());
}

// The start takes 60045 bytes plus the 20 of the path, and 49 single pieces take 16 + 200 each:
// 60065 + 49 * 216 = 70649. That is one block of 65536 bytes and a second holding the remaining
// 5113.
TEST_F(SavedPuzzleTest, ContentOfSevenBySevenApartTakesTwoBlocks) {
    const std::string picture = "/pics/Frog_12345.avi";
    ASSERT_EQ(picture.size(), 20u);
    VectorWriter writer;
    Image preview;
    AllocateImage(preview, 200, 150, 400, 16);
    ASSERT_TRUE(WriteSavedStart(writer, picture, preview, 7, 7, true, false, 0, 49));
    EXPECT_EQ(writer.content.size(), 60045u + 20);
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        game.puzzle.groupOrder[i]->Save(writer, game.playFieldWidth, game.playFieldHeight);
    EXPECT_EQ(writer.content.size(), 70649u);

    const std::string path = folder.File("size.pzq");
    ASSERT_TRUE(WriteSavedFile(path, writer.content));
    const Bytes file = ReadBytes(path);
    std::size_t at = 0, blocks = 0;
    // Each block has a header of two 32-bit numbers, the block size and the length of the
    // compressed stream after it. The first is 65536 even for the partly filled last block, so the
    // walk advances by the second. It must end exactly at the end of the file.
    while (at + 8 <= file.size()) {
        EXPECT_EQ(GetU32(file, at), 65536u);
        at += 8 + GetU32(file, at + 4);
        ++blocks;
    }
    EXPECT_EQ(at, file.size());
    EXPECT_EQ(blocks, 2u);
}

TEST_F(SavedPuzzleTest, RoundTripRestoresEveryGroupItsTurnsChainOrderAndClock) {
    // The chains are given out of ascending order, such as 8 before 7, so a restore that sorted
    // the pieces would fail the comparison. Between them the three groups cover one, two and three
    // quarter turns.
    Assemble(game.puzzle, {0, 1, 8, 7}, 20, 30, 1);
    Assemble(game.puzzle, {24, 17, 31}, 100, -10, 2);
    Assemble(game.puzzle, {48, 47}, 90, 60, 3);
    HeadOf(game.puzzle, 40)->MoveBy(-3, 5);  // partly off the field
    // This value is above 4294967295, so it would lose its top digit if the time passed through 32
    // bits anywhere on the way.
    game.puzzle.elapsedMs = 0x1'2345'6789ull;
    game.puzzle.clockShown = 1;
    const std::vector<GroupState> saved = Snapshot();
    const std::string path = Save();

    // Another deal and clock, then back.
    NewGame(game, game.startupPuzzle.header);
    // Clock, time and finish state are all set to something other than what the restore must
    // produce, so values left over cannot pass for restored ones.
    game.puzzle.clockShown = 0;
    game.puzzle.elapsedMs = 5;
    game.finishShown = true;
    host.tick = 777777;
    // Guards the test itself: had the new deal matched the saved state, the comparison after the
    // restore would prove nothing.
    ASSERT_NE(Snapshot(), saved);
    ASSERT_TRUE(RestorePuzzle(game, path));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(Snapshot(), saved);
    EXPECT_EQ(game.puzzle.groupCount, 49 - 3 - 2 - 1);
    EXPECT_EQ(game.puzzle.elapsedMs, 0x1'2345'6789ull);
    // The clock must go on from the moment of the restore. With an older tick, the time in between
    // would be added to the restored total.
    EXPECT_EQ(game.puzzle.lastTick, 777777u);
    EXPECT_EQ(game.puzzle.clockShown, 1);
    EXPECT_EQ(game.finishShown, 0);
    EXPECT_EQ(game.puzzle.view, Puzzle::View::Play);
    EXPECT_TRUE(host.buttons[SaveCommand].enabled);
    EXPECT_EQ(host.cursor, CursorId::Normal);
    // The snapshot holds positions, sizes and turns but no masks, so every piece of every chain is
    // checked for one here.
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        for (const Piece* p = game.puzzle.groupOrder[i].get(); p; p = p->next.get())
            EXPECT_NE(p->record->mask, nullptr);
}

// Saving with groups selected must still write all 49, and restoring with groups selected must end
// with 49 and none selected.
TEST_F(SavedPuzzleTest, SelectedGroupsAreSavedAndARestoreEndsSelectionFlightAndAssembly) {
    // The rectangle is given by its two corners, the second being the last pixel of the field, so
    // it spans the whole field.
    const int all[4] = {0, 0, game.playFieldWidth - 1, game.playFieldHeight - 1};
    std::copy(all, all + 4, game.puzzle.selectionRect);
    SelectInRect(game);
    ASSERT_GT(game.puzzle.selectionCount, 0);
    const std::string path = Save();
    const std::optional<SavedPuzzle> saved = ReadSavedPuzzle(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->groups.size(), 49u);

    SelectInRect(game);
    ASSERT_GT(game.puzzle.selectionCount, 0);
    SetToolbarBusy(host, false);
    // The flags are set by hand, with no assembly or flight started. The restore must clear them
    // and bring the toolbar back, with Restore enabled and Assemble visible.
    game.autoAssembling = true;
    game.flightActive = true;
    ASSERT_TRUE(RestorePuzzle(game, path));
    EXPECT_EQ(game.puzzle.selectionCount, 0);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    EXPECT_EQ(game.autoAssembling, 0);
    EXPECT_EQ(game.flightActive, 0);
    EXPECT_TRUE(host.buttons[RestoreCommand].enabled);
    EXPECT_FALSE(host.buttons[AssembleCommand].hidden);
}

TEST_F(SavedPuzzleTest, AGroupBeyondTwoThousandPixelsKeepsItsBox) {
    host.metrics.screenWidth = 3000;
    host.metrics.screenHeight = 2000;
    SetPlayFieldSize(game, 2400, 1500);
    Assemble(game.puzzle, {0, 1, 7, 8}, 0, 0, 0);
    Piece* head = HeadOf(game.puzzle, 0);
    // The distance is measured from the box, not from the head piece's own position, so the corner
    // of the group's box lands on (2150, 1300).
    head->MoveBy(2150 - head->boxX, 1300 - head->boxY);
    const std::vector<GroupState> saved = Snapshot();
    const std::string path = Save();
    // Every group is moved away after the save, so the match below can only come from the file.
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        game.puzzle.groupOrder[i]->MoveBy(-40, 25);
    ASSERT_TRUE(RestorePuzzle(game, path));
    EXPECT_EQ(Snapshot(), saved);
    EXPECT_EQ(HeadOf(game.puzzle, 0)->boxX, 2150);
    EXPECT_EQ(HeadOf(game.puzzle, 0)->boxY, 1300);
}

// A group's position is stored as fractions of the field, here 800 x 600, and becomes pixels by
// cutting. Thus -0.0001 * 800 = -0.08 gives 0 and not -1. The last case needs care beside this: if
// 3 / 800 * 800 came out just under 3, a plain cut would give 2.
TEST_F(SavedPuzzleTest, PositionsComeFromFractionsCutTowardZero) {
    const struct {
        float x, y;
        int expectedX, expectedY;
    } cases[] = {
        {0.5f, 0.25f, 400, 150},
        {-0.0001f, -0.0001f, 0, 0},
        {0.0019f, -0.0019f, 1, -1},  // 1.52 and -1.14
        {3.0f / 800, 7.0f / 600, 3, 7},  // a whole pixel stays that pixel despite float rounding
    };
    // Taken once for all cases: each restore loads the picture by the same path, so the path
    // length and the offsets that depend on it do not shift.
    const ContentLayout layout = Layout();
    for (const auto& c : cases) {
        Bytes content = CurrentContent();
        PutF32(content, layout.Groups(), c.x);
        PutF32(content, layout.Groups() + 4, c.y);
        const std::string path = folder.File("fraction.pzq");
        ASSERT_TRUE(WriteSavedFile(path, content));
        ASSERT_TRUE(RestorePuzzle(game, path));
        EXPECT_EQ(game.puzzle.groupOrder[0]->record->x, c.expectedX) << c.x;
        EXPECT_EQ(game.puzzle.groupOrder[0]->record->y, c.expectedY) << c.y;
    }
}

// The flags are single bytes. The three after each are filled with 0xAB, so a reader that took all
// four as one number would see rotation switched on.
TEST_F(SavedPuzzleTest, WithoutRotationGroupsStayUnturnedAndSpareFlagBytesAreIgnored) {
    const ContentLayout layout = Layout();
    Bytes content = CurrentContent();
    content[layout.RotationFlag()] = 0;
    content[layout.ClockFlag()] = 1;
    for (std::size_t i = 1; i < 4; ++i)
        content[layout.RotationFlag() + i] = content[layout.ClockFlag() + i] = 0xAB;
    // Every group is still a single piece, so the groups lie 216 bytes apart, and their rotation
    // is the third field, at 8. The values 1 to 3 are valid turns, which must be dropped rather
    // than refused.
    for (int g = 0; g < 49; ++g)
        PutU32(content, layout.Groups() + g * (GroupHeaderSize + PieceRecordSize) + 8, 1 + g % 3);
    const std::string path = folder.File("flat.pzq");
    ASSERT_TRUE(WriteSavedFile(path, content));
    ASSERT_TRUE(RestorePuzzle(game, path));
    EXPECT_EQ(game.puzzle.rotationAllowed, 0);
    EXPECT_EQ(game.puzzle.clockShown, 1);
    for (const GroupState& group : Snapshot())
        for (const PieceState& piece : group.pieces)
            EXPECT_EQ(piece.rotation, 0);
}

// The three bytes after the rotation flag hold J, T and the tolerance. Without both letters in
// that order, or with a tolerance of 0, the restore falls back to 2.
TEST_F(SavedPuzzleTest, TheJoinToleranceTravelsMarkedInTheTurningFieldsSpareBytes) {
    // Saved easy, restored easy, whatever the game had meanwhile.
    game.puzzle.joinTolerance = EasyJoinTolerance;
    const std::string easy = Save();
    game.puzzle.joinTolerance = DefaultJoinTolerance;
    ASSERT_TRUE(RestorePuzzle(game, easy));
    EXPECT_EQ(game.puzzle.joinTolerance, EasyJoinTolerance);

    // Older files and other writers leave zeros or anything there: the game's own rule.
    struct Case {
        std::uint8_t spare[3];
        int tolerance;
    };
    const ContentLayout layout = Layout();
    for (const Case c :
         {Case{{'J', 'T', 8}, 8}, Case{{'J', 'T', 2}, 2}, Case{{0, 0, 0}, 2}, Case{{0xAB, 0xAB, 0xAB}, 2},
          Case{{'J', 'T', 0}, 2}, Case{{'J', 'X', 8}, 2}, Case{{'T', 'J', 8}, 2}}) {
        SCOPED_TRACE(::testing::Message() << int{c.spare[0]} << " " << int{c.spare[1]} << " " << int{c.spare[2]});
        Bytes content = CurrentContent();
        for (std::size_t i = 0; i < 3; ++i)
            content[layout.RotationFlag() + 1 + i] = c.spare[i];
        const std::string path = folder.File("tolerance.pzq");
        ASSERT_TRUE(WriteSavedFile(path, content));
        // No case expects 5, so a restore that left the old tolerance in place would fail each of
        // them.
        game.puzzle.joinTolerance = 5;
        ASSERT_TRUE(RestorePuzzle(game, path));
        EXPECT_EQ(game.puzzle.joinTolerance, c.tolerance);
    }
}

// A picture that is found nowhere, and that the player does not point to, refuses the restore: the
// pieces are never laid over another picture.
TEST_F(SavedPuzzleTest, APictureThatIsNotFoundRefusesTheRestore) {
    const std::string path = SavedWithPicture(folder.File("gone.jpg"), "gone.pzq");
    ExpectRefused(path);
    // The chooser came up once and got no picture, which is what ended the restore.
    EXPECT_EQ(host.fileChoosers, 1);

    // The picture the file names, when it loads, replaces the old source.
    PictureSource* old = game.puzzle.pictureSource.get();
    // Copied as a string, because the name lives in the source that the restore is about to
    // replace.
    const std::string oldName = old->fileName;
    ASSERT_TRUE(RestorePuzzle(game, Save()));
    EXPECT_NE(game.puzzle.pictureSource.get(), old);
    EXPECT_EQ(game.puzzle.pictureSource->fileName, oldName);
}

// A picture that has moved is looked for by its file name beside the saved puzzle, then the player is
// asked where it is, in a chooser that starts in the saved puzzle's folder and names the file.
TEST_F(SavedPuzzleTest, AMovedPictureIsLookedForBesideTheFileThenAskedFor) {
    std::filesystem::create_directories(folder.File("saves"));
    std::filesystem::create_directories(folder.File("moved"));
    const std::string builtIn = game.puzzle.pictureSource->fileName;
    const std::string lake = folder.File("moved/Lake.avi");
    std::filesystem::copy_file(builtIn, lake);
    WriteBytes(folder.File("moved/notes.avi"), {'n', 'o', 't', 'e'});
    const std::string misnamed = folder.File("moved/Lake.jpg");  // a video: known by its content only
    std::filesystem::copy_file(builtIn, misnamed);
    struct Case {
        const char* name;
        std::string stored;  // the picture path inside the saved puzzle
        bool besideToo;  // a copy of the picture lies beside the saved puzzle
        std::optional<std::string> answer;  // what the player picks; none cancels
        bool russian;
        std::string loaded;  // the picture restored; empty: refused
        bool asked;
    };
    // The copy beside the saved puzzle has the same file name as the stored picture. The chooser
    // offers this path too, even in the cases where nothing lies there.
    const std::string beside = folder.File("saves/Lake.avi");
    const Case cases[] = {
        {"where it was", lake, true, std::nullopt, false, lake, false},
        {"beside the file", folder.File("old/Lake.avi"), true, std::nullopt, false, beside, false},
        {"beside, saved on another system", "C:\\Pics\\Lake.avi", true, std::nullopt, false, beside, false},
        {"the built-in picture of an earlier run", "/elsewhere/" + FileNameOf(builtIn), false, std::nullopt, false,
         builtIn, false},
        {"pointed to by the player", folder.File("old/Lake.avi"), false, lake, false, lake, true},
        {"pointed to, in Russian", folder.File("old/Lake.avi"), false, lake, true, lake, true},
        {"pointed to under a name of another kind", folder.File("old/Lake.avi"), false, misnamed, false, misnamed,
         true},
        {"the player picks no picture", folder.File("old/Lake.avi"), false, folder.File("moved/notes.avi"), false, "",
         true},
        {"the player gives up", folder.File("old/Lake.avi"), false, std::nullopt, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, as the copy made for an earlier case would otherwise be found in the
        // cases that must ask.
        std::filesystem::remove(beside);
        if (c.besideToo)
            std::filesystem::copy_file(lake, beside);
        c.russian ? UseRussianInterface(game) : UseEnglishInterface(game);
        const std::string path = SavedWithPicture(c.stored, "saves/game.pzq");
        host.fileAnswer = c.answer;
        host.fileChoosers = 0;
        if (c.loaded.empty()) {
            ExpectRefused(path);
        } else {
            ASSERT_TRUE(RestorePuzzle(game, path));
            EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), c.loaded);
            EXPECT_EQ(host.cursor, CursorId::Normal);
        }
        // A picture found without help must not bring up the chooser. The count was set to 0
        // above, so it covers this case alone.
        EXPECT_EQ(host.fileChoosers, c.asked ? 1 : 0);
        if (c.asked) {
            // The title names the picture stored in the file, so it says Lake.avi even when the
            // player then picks Lake.jpg.
            EXPECT_EQ(host.fileTitle, c.russian ? "Где картинка Lake.avi?" : "Where is the picture Lake.avi?");
            EXPECT_EQ(host.fileFilterName, c.russian ? "Картинки" : "Pictures");
            EXPECT_EQ(host.filePattern,
                      "*.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.avi *.AVI *.zvk *.ZVK *.wmf *.WMF *.emf *.EMF");
            EXPECT_EQ(host.fileOffered, beside);
        }
    }
    UseEnglishInterface(game);
}

// Linux allows paths of 4096 bytes and names of 255: a picture deep in folders of long names, saved
// under a name near the limit, comes back.
TEST_F(SavedPuzzleTest, LongPathsAndNamesSaveAndRestore) {
    // Each folder name stays under the limit of 255 while the path as a whole grows past 950
    // characters.
    const std::filesystem::path deep =
        folder.Root() / std::string(200, 'd') / std::string(250, 'e') / std::string(250, 'f');
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    const std::string picture = (deep / (std::string(250, 'p') + ".jpg")).string();
    ASSERT_GT(picture.size(), 950u);
    WriteBytes(picture, jpegtest::EncodeJpeg(std::vector<std::uint8_t>(40 * 30 * 3, 77), 40, 30, 3, JCS_RGB));
    NewPuzzleSettings settings;
    settings.picturePath = picture;
    settings.cols = 3;
    settings.rows = 2;
    ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
    ASSERT_STREQ(game.puzzle.pictureSource->fileName, picture.c_str());

    // 251 letters and the four of .pzq make 255, the longest name allowed. No room is left to
    // append even one character, for instance for a temporary file beside it.
    host.saveAnswer = (deep / (std::string(251, 's') + ".pzq")).string();
    Command(game, SaveCommand);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(deep), {}), 2);  // the picture and the save only
    // Going back to the built-in puzzle drops the long-named picture, so the restore has to load
    // it again from the stored path.
    NewGame(game, game.startupPuzzle.header);
    ASSERT_TRUE(RestorePuzzle(game, host.saveAnswer));
    EXPECT_STREQ(game.puzzle.pictureSource->fileName, picture.c_str());
    EXPECT_EQ(game.puzzle.groupCount, 6);
}

// Each case changes a sound content in one place and writes it through the block stream, so the
// blocks unpack well and the refusal must come from checking the fields.
TEST_F(SavedPuzzleTest, DamagedFieldsAreRefused) {
    const ContentLayout layout = Layout();
    const std::size_t group0 = layout.Groups();
    const std::size_t group1 = group0 + GroupHeaderSize + PieceRecordSize;
    const std::size_t piece0 = group0 + GroupHeaderSize;
    // A piece record starts with its index, 4 bytes, and 32 further bytes. Then come the sides,
    // each beginning with the neighbour's index and the side's kind.
    const std::size_t side0 = piece0 + 4 + 32;
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"no groups", [&](Bytes& c) { PutU32(c, layout.GroupCount(), 0); }},
        {"more groups than pieces", [&](Bytes& c) { PutU32(c, layout.GroupCount(), 50); }},
        {"negative group count", [&](Bytes& c) { PutU32(c, layout.GroupCount(), 0xFFFFFFFF); }},
        {"zero columns", [&](Bytes& c) { PutU32(c, layout.Cols(), 0); }},
        {"zero rows", [&](Bytes& c) { PutU32(c, layout.Rows(), 0); }},
        {"negative columns", [&](Bytes& c) { PutU32(c, layout.Cols(), 0xFFFFFFF9); }},
        {"a grid too large", [&](Bytes& c) { PutU32(c, layout.Cols(), 100000); }},
        {"a path longer than any the game keeps", [&](Bytes& c) { PutU32(c, 0, MaxSavedPathLength + 1); }},
        {"a path length past its zero", [&](Bytes& c) { PutU32(c, 0, GetU32(c, 0) - 1); }},
        {"no preview width", [&](Bytes& c) { PutU32(c, layout.Width(), 0); }},
        {"a huge preview", [&](Bytes& c) { PutU32(c, layout.Height(), 1u << 30); }},
        {"a pitch shorter than a row", [&](Bytes& c) { PutU32(c, layout.Pitch(), 399); }},
        {"an index past the grid", [&](Bytes& c) { PutU32(c, piece0, 49); }},
        {"a negative index", [&](Bytes& c) { PutU32(c, piece0, 0xFFFFFFFF); }},
        {"an index seen twice", [&](Bytes& c) { PutU32(c, group1 + GroupHeaderSize, GetU32(c, piece0)); }},
        {"a group size unlike its chain", [&](Bytes& c) { PutU32(c, group0 + 12, 2); }},
        {"a group of no pieces", [&](Bytes& c) { PutU32(c, group0 + 12, 0); }},
        {"a chain longer than its size", [&](Bytes& c) { PutU32(c, piece0 + PieceRecordSize - 4, 1); }},
        {"a rotation of five quarters", [&](Bytes& c) { PutU32(c, group0 + 8, 5); }},
        {"a position that is not a number",
         [&](Bytes& c) { PutF32(c, group0, std::numeric_limits<float>::quiet_NaN()); }},
        {"a position far off the field", [&](Bytes& c) { PutF32(c, group0 + 4, 1e30f); }},
        {"a neighbour past the grid", [&](Bytes& c) { PutU32(c, side0, 49); }},
        {"a side kind of two", [&](Bytes& c) { PutU32(c, side0 + 4, 2); }},
        {"the last group cut off", [&](Bytes& c) { c.resize(c.size() - GroupHeaderSize - PieceRecordSize); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes content = CurrentContent();
        c.damage(content);
        const std::string path = folder.File("damaged.pzq");
        ASSERT_TRUE(WriteSavedFile(path, content));
        ExpectRefused(path);
    }
}

// A cut inside a header or a stream breaks the block itself. A cut right after the first block
// leaves a well-formed one, whose 65536 bytes hold only part of the groups, so there the missing
// content must be noticed.
TEST_F(SavedPuzzleTest, FilesCutShortOrMissingAreRefused) {
    const Bytes file = ReadBytes(Save("whole.pzq"));
    const std::size_t firstBlock = 8 + GetU32(file, 4);
    ASSERT_LT(firstBlock + 8, file.size());  // two blocks: the last groups lie in the second
    const struct {
        const char* what;
        std::size_t length;
    } cuts[] = {
        {"inside the first header", 5},        {"inside the first stream", 8 + (firstBlock - 8) / 2},
        {"before the last group", firstBlock}, {"inside the second header", firstBlock + 3},
        {"one byte short", file.size() - 1},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.what);
        const std::string path = folder.File("cut.pzq");
        WriteBytes(path, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut.length)));
        ExpectRefused(path);
    }
    ExpectRefused(folder.File("missing.pzq"));
    ExpectRefused(folder.Path());  // a folder is no file
}

TEST_F(SavedPuzzleTest, ABlockMadeWithAWiderWindowIsRefused) {
    // Content whose second half repeats the first from 30000 bytes back: a 32 KB window reaches it.
    Bytes content = CurrentContent();
    // The pseudo-random bytes offer almost no repeats of their own, so the copy 30000 bytes back
    // is the match a compressor gains from. The pixels are used because their values are free: no
    // field changes.
    std::uint32_t state = 1;
    const std::size_t pixels = Layout().Pitch() + 4;
    for (std::size_t i = 0; i < 30000; ++i)
        content[pixels + i] = content[pixels + 30000 + i] = (state = state * 214013 + 2531011) >> 24;
    const std::string path = folder.File("wide.pzq");
    ASSERT_TRUE(WriteSavedFile(path, content));
    // The same content written by the game's own stream reads well, so the refusal at the end is
    // due to how the block was compressed and not to what it holds.
    ASSERT_TRUE(ReadSavedPuzzle(path));

    Bytes block(content.begin(), content.begin() + 65536);
    z_stream z{};
    // The negative 15 asks zlib for a raw stream without its header and with a window of 2^15 =
    // 32768 bytes, wide enough to refer back 30000.
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes stream(deflateBound(&z, 65536));
    z.next_in = block.data();
    z.avail_in = 65536;
    z.next_out = stream.data();
    z.avail_out = static_cast<uInt>(stream.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    stream.resize(z.total_out);
    deflateEnd(&z);

    Bytes file = ReadBytes(path);
    const std::size_t firstBlock = 8 + GetU32(file, 4);
    // The file is put together again with only the first block exchanged: a new header with the
    // unchanged block size and the new stream's length, the stream, then the second block as the
    // game wrote it.
    Bytes wide(8);
    PutU32(wide, 0, 65536);
    PutU32(wide, 4, static_cast<std::uint32_t>(stream.size()));
    wide.insert(wide.end(), stream.begin(), stream.end());
    wide.insert(wide.end(), file.begin() + static_cast<std::ptrdiff_t>(firstBlock), file.end());
    WriteBytes(path, wide);
    ExpectRefused(path);
}

}  // namespace
