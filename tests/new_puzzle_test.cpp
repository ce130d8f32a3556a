// A new puzzle of the player's own picture through the fake host: the header the settings make, the
// dialog's settings, preview and commands, starting through the new-game path with a full path, and a
// picture that does not load leaving the current puzzle as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "core/Random.h"
#include "dialogs/NewPuzzleDialog.h"
#include "jpeg_test_support.h"
#include "metafile_test_support.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/NewGame.h"
#include "play/NewPuzzle.h"
#include "play/PlayGlobals.h"
#include "play/Selection.h"
#include "png_test_support.h"
#include "puzzle/Piece.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "shell/Toolbars.h"
#include "started_game.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// Runs the new-puzzle path on a real Game over a fake host that keeps the message boxes, cursors
// and button states for checking. SetUp routes the host's messages to the game and starts it, so a
// test begins with a live puzzle of 49 pieces that a failed or cancelled start has to leave alone.
// Some tests call NewPuzzleHeader or StartPuzzleFromPicture directly or work a NewPuzzleDialog of
// their own; others queue a player function on the host and send the button's command, and the
// function then acts inside the opened dialog. Test pictures are written to a scratch folder.
class NewPuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler goes in first, so that a message sent while Init runs already reaches the
        // game.
        host.SetMessageHandler(HandlerFor(game));
        // A fatal failure here makes the framework skip the test body, so no test runs on a
        // half-started game.
        ASSERT_TRUE(Init(game));
    }

    // A copy of a file in the scratch folder, which the test may then remove.
    std::string Copy(const std::string& from, const std::string& name) {
        const std::string path = folder.File(name);
        // Without the overwrite option a name already in the folder would make the copy throw.
        std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    void PressNewPuzzle() { host.Send(WindowId::Main, MsgCommand, NewPuzzleCommand); }

    FakeHost host;  // before the game, so it outlives it
    // The game holds a reference to the window too, so it also comes before the game.
    ShellWindow window;
    Game game{host, window};
    // The two photos below are written while the members are being initialised, so the folder has
    // to exist before them.
    TempFolder folder;
    const std::string photo = jpegtest::WritePhoto(folder.File("photo.jpg"), 640, 480);
    // At 10 : 9 this is narrower than the 4 : 3 box for pictures, so its height sets the scale.
    const std::string tallPhoto = jpegtest::WritePhoto(folder.File("tall.jpg"), 500, 450);
};

TEST_F(NewPuzzleTest, TheHeaderKeepsTheFieldAndTheSoundAndTakesTheSettings) {
    // Values picked to be recognised in the header, which must take them from the running puzzle
    // and not from the settings.
    game.puzzle.soundOn = false;
    game.puzzle.backgroundSolid = 0;
    game.puzzle.backgroundColour = 0x1234;
    NewPuzzleSettings settings;
    // A name with spaces and two dots: the title must lose the last extension and nothing more.
    settings.picturePath = "/home/player/Pictures/Holiday 2026.photo.jpg";
    settings.cols = 20;
    settings.rows = 15;
    settings.nodeVariation = 30;
    settings.knobVariation = 70;
    settings.rotationAllowed = false;
    settings.clockShown = false;
    const PuzzleHeader header = NewPuzzleHeader(game, settings, 640, 480);
    EXPECT_EQ(header.fieldWidth, 800);
    // The field is the 800 x 600 one already open; the settings have no say in it.
    EXPECT_EQ(header.fieldHeight, 600);
    EXPECT_EQ(header.pictureWidth, 640);  // four fifths of the field
    EXPECT_EQ(header.pictureHeight, 480);
    EXPECT_EQ(header.cols, 20);
    EXPECT_EQ(header.rows, 15);
    // Worked out from the grid: 20 * 15.
    EXPECT_EQ(header.pieceCount, 300);
    EXPECT_EQ(header.nodeVariation, 30);
    EXPECT_EQ(header.knobVariation, 70);
    EXPECT_EQ(header.soundOn, 0);
    EXPECT_EQ(header.rotationAllowed, 0);
    EXPECT_EQ(header.clockShown, 0);
    EXPECT_EQ(header.backgroundSolid, 0u);
    EXPECT_EQ(header.backgroundTiled, game.puzzle.backgroundTiled);
    EXPECT_EQ(header.backgroundColour, 0x1234u);
    EXPECT_EQ(header.OverlayType(), "");
    EXPECT_EQ(header.PictureName(), "Holiday 2026.photo.jpg");
    EXPECT_EQ(header.Title(), "Holiday 2026.photo");
    EXPECT_EQ(header.BackgroundName(), game.startupPuzzle.header.BackgroundName());
}

TEST_F(NewPuzzleTest, TheHeaderClampsTheNumbersAndCutsALongTitleOnACharacterBoundary) {
    NewPuzzleSettings settings;
    // One step beyond a limit for each number: the grid is held to 2 to 100 a side and the
    // variations to 0 to 100.
    settings.cols = 1;
    settings.rows = 101;
    settings.nodeVariation = -1;
    settings.knobVariation = 101;
    // 20 two-byte letters: 40 bytes, one more than the title holds.
    std::string name;
    for (int i = 0; i < 20; ++i)
        name += "ж";
    settings.picturePath = "/tmp/" + name + ".png";
    // The picture's size plays no part in what is checked here, so 0 x 0 will do.
    const PuzzleHeader header = NewPuzzleHeader(game, settings, 0, 0);
    EXPECT_EQ(header.cols, 2);
    EXPECT_EQ(header.rows, 100);
    EXPECT_EQ(header.nodeVariation, 0);
    EXPECT_EQ(header.knobVariation, 100);
    // The title holds 39 bytes, which would split the 20th letter, so the cut falls back to 19
    // whole letters, or 38 bytes.
    EXPECT_EQ(header.Title(), name.substr(0, 38));
}

TEST_F(NewPuzzleTest, ThePictureSizeKeepsTheAspectInsideFourFifthsOfTheField) {
    struct Case {
        int nativeWidth, nativeHeight, width, height;
    };
    // A box of 640 x 480 on the 800 x 600 field.
    for (const Case c : {Case{640, 480, 640, 480}, Case{1920, 1080, 640, 360}, Case{500, 450, 533, 480},
                         Case{300, 3000, 48, 480}, Case{4000, 10, 640, 1}, Case{0, 0, 640, 480}}) {
        // The side that meets the box first sets the scale and the other is rounded down: 500 x
        // 450 gives 480 * 500 / 450 = 533, and 4000 x 10 gives 640 * 10 / 4000 = 1. A size of 0 x
        // 0 takes the whole box, with no division by zero.
        const PuzzleHeader header = NewPuzzleHeader(game, NewPuzzleSettings{}, c.nativeWidth, c.nativeHeight);
        EXPECT_EQ(header.pictureWidth, c.width) << c.nativeWidth << " x " << c.nativeHeight;
        EXPECT_EQ(header.pictureHeight, c.height) << c.nativeWidth << " x " << c.nativeHeight;
    }
}

TEST_F(NewPuzzleTest, TheDialogOpensWithTheDefaultsAndClampsWhatIsSet) {
    NewPuzzleDialog dialog(game);
    // A reference to the dialog's own settings, so the checks below see what each setter has just
    // done.
    const NewPuzzleSettings& s = dialog.Settings();
    EXPECT_EQ(s.cols, 10);
    EXPECT_EQ(s.rows, 8);
    EXPECT_EQ(s.nodeVariation, 100);
    EXPECT_EQ(s.knobVariation, 100);
    EXPECT_TRUE(s.rotationAllowed);
    EXPECT_TRUE(s.clockShown);
    EXPECT_FALSE(dialog.HasPicture());
    EXPECT_FALSE(dialog.Start());  // nothing to start without a picture
    // A start without a picture is refused quietly; the message is for a picture that fails to
    // open.
    EXPECT_TRUE(host.messageBoxes.empty());

    struct Case {
        // One input against two ranges: the grid has a lower limit of 2, the percentages one of 0,
        // and both stop at 100.
        int given, grid, percent;
    };
    for (const Case c : {Case{-3, 2, 0}, Case{0, 2, 0}, Case{2, 2, 2}, Case{37, 37, 37}, Case{60, 60, 60},
                         Case{61, 61, 61}, Case{100, 100, 100}, Case{101, 100, 100}}) {
        dialog.SetColumns(c.given);
        dialog.SetRows(c.given);
        dialog.SetNodeVariation(c.given);
        dialog.SetKnobVariation(c.given);
        EXPECT_EQ(s.cols, c.grid) << c.given;
        EXPECT_EQ(s.rows, c.grid) << c.given;
        EXPECT_EQ(s.nodeVariation, c.percent) << c.given;
        EXPECT_EQ(s.knobVariation, c.percent) << c.given;
    }
    dialog.ChoosePieceCount(300);  // a 4 x 3 shape before a picture is chosen
    // 300 pieces at 4 : 3 make 20 x 15.
    EXPECT_EQ(s.cols, 20);
    EXPECT_EQ(s.rows, 15);
    EXPECT_EQ(s.pieceCount, 300);
    dialog.ChoosePieceCount(301);  // not offered: nothing
    EXPECT_EQ(s.cols, 20);
    EXPECT_EQ(s.pieceCount, 300);
}

TEST_F(NewPuzzleTest, ThePieceCountIsShownInTheInterfaceLanguage) {
    NewPuzzleDialog dialog(game);
    struct Case {
        int cols, rows;
        const char* english;
        const char* russian;
    };
    // Russian picks the form by the last digits: 21 goes with the singular and 22 with the form
    // for a few, but 12 and 111 end in a teen and take the form for many.
    for (const Case c : {Case{2, 2, "4 pieces", "4 фрагмента"}, Case{3, 7, "21 pieces", "21 фрагмент"},
                         Case{2, 11, "22 pieces", "22 фрагмента"}, Case{3, 37, "111 pieces", "111 фрагментов"},
                         Case{2, 6, "12 pieces", "12 фрагментов"}, Case{60, 60, "3600 pieces", "3600 фрагментов"}}) {
        dialog.SetColumns(c.cols);
        dialog.SetRows(c.rows);
        // The dialog is already open when the language changes, so the text has to be made when it
        // is asked for.
        game.uiLanguage = LanguageEnglish;
        EXPECT_EQ(dialog.PieceCountText(), c.english);
        game.uiLanguage = LanguageRussian;
        EXPECT_EQ(dialog.PieceCountText(), c.russian);
    }
    // The loop ended in Russian, so this text is read before switching back.
    EXPECT_EQ(dialog.TextOf(NewPuzzleDialog::Text::NodeVariation), "Разброс узлов");
    game.uiLanguage = LanguageEnglish;
    EXPECT_EQ(dialog.TextOf(NewPuzzleDialog::Text::NodeVariation), "Variation nodes");
    EXPECT_EQ(dialog.TextOf(NewPuzzleDialog::Text::KnobVariation), "Variation boss");
}

TEST_F(NewPuzzleTest, ThePreviewFitsThePictureAndShowsTheCutWithoutTouchingTheGenerator) {
    NewPuzzleDialog dialog(game);
    ASSERT_TRUE(dialog.ChoosePicture(photo));
    EXPECT_EQ(dialog.Preview().width, 360);
    // 640 x 480 has the shape of the 360 x 270 space, so it fills both sides.
    EXPECT_EQ(dialog.Preview().height, 270);
    ASSERT_TRUE(dialog.ChoosePicture(tallPhoto));
    // The height is the limit here: 270 * 500 / 450 = 300 wide.
    EXPECT_EQ(dialog.Preview().width, 270 * 500 / 450);
    EXPECT_EQ(dialog.Preview().height, 270);

    // Cut lines are pure black or white pixels; more pieces, more lines, and the same settings draw the
    // same preview while the program's generator goes on as if no preview had been made.
    auto lines = [&dialog] {
        // Fetched again at each call, because a setter may have redrawn the preview in between.
        const Image& p = dialog.Preview();
        int count = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                count += p.Row16(y)[x] == PackPixel(0, 0, 0) || p.Row16(y)[x] == PackPixel(255, 255, 255);
        return count;
    };
    auto pixels = [&dialog] {
        const Image& p = dialog.Preview();
        // Copies whole rows by their pitch, so two previews compare equal only if their bytes
        // agree throughout.
        return std::vector<std::uint8_t>(p.bits, p.bits + static_cast<std::ptrdiff_t>(p.pitch) * p.height);
    };
    // From a known seed, a single number drawn for a preview would show in the state compared
    // below.
    game.random.Seed(1234);
    const std::uint32_t before = game.random.State();
    dialog.SetColumns(4);
    dialog.SetRows(3);
    const int few = lines();
    const std::vector<std::uint8_t> first = pixels();
    dialog.SetColumns(40);
    dialog.SetRows(30);
    // On a 300 x 270 preview straight inner lines cover about 3 * 270 + 2 * 300 = 1410 pixels for
    // 4 x 3, and 39 * 270 + 29 * 300 = 19230 for 40 x 30. Four times is a loose bound that allows
    // for knobs and crossings.
    EXPECT_GT(lines(), few * 4);
    dialog.SetColumns(4);
    dialog.SetRows(3);
    // Going to a finer grid and back must give the first picture again, so the shape of the cut
    // may not depend on how often it was drawn.
    EXPECT_EQ(pixels(), first);
    // Five redraws later the game's generator has not moved, so browsing in the dialog cannot
    // change the next deal.
    EXPECT_EQ(game.random.State(), before);
    EXPECT_GT(few, 2 * (270 + 300));  // at least the inner lines of a 4 x 3 grid
    // The largest grid still has room for its lines in the small preview: cells of 6 x 4 pixels.
    dialog.SetColumns(60);
    dialog.SetRows(60);
    // 59 lines each way come to about 59 * 270 + 59 * 300 = 33630 pixels, above the 27000 asked
    // for; a cut left out at this size would fall far short.
    EXPECT_GT(lines(), dialog.Preview().width * dialog.Preview().height / 3);
}

TEST_F(NewPuzzleTest, APictureThatDoesNotLoadKeepsTheOneChosenBefore) {
    NewPuzzleDialog dialog(game);
    ASSERT_TRUE(dialog.ChoosePicture(photo));
    const std::string text = folder.File("notes.jpg");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // dialog reads it.
    std::ofstream(text) << "Notes, not a picture.\n";
    std::filesystem::create_directory(folder.File("folder.jpg"));
    // Three ways to fail under a picture's name: the wrong content, no file, and a folder.
    for (const std::string& bad : {text, folder.File("missing.jpg"), folder.File("folder.jpg")}) {
        EXPECT_FALSE(dialog.ChoosePicture(bad)) << bad;
        // The path and the loaded picture stay together, so the dialog can still start with the
        // earlier choice.
        EXPECT_EQ(dialog.Settings().picturePath, photo);
        EXPECT_TRUE(dialog.HasPicture());
    }
    // A picture is known by its content, whatever its name says.
    for (const char* name : {"photo.jpeg", "photo.bmp"}) {
        // The bytes stay those of a JPEG under both names.
        const std::string other = Copy(photo, name);
        EXPECT_TRUE(dialog.ChoosePicture(other)) << name;
        EXPECT_EQ(dialog.Settings().picturePath, other);
    }
}

TEST_F(NewPuzzleTest, StartFromTheButtonCutsThePictureAtItsFullPathOnTheSameField) {
    const std::string path = Copy(photo, "My Photo.jpg");
    // A place of its own for the window, so that a start that moved it would be noticed.
    host.mainX = 100;
    host.mainY = 50;
    // A running clock, so that the zero checked later proves a reset.
    game.puzzle.elapsedMs = 123456;
    // Queued before the command is sent, because the player acts while the dialog is open. It
    // holds references to local variables, which is fine as it runs inside PressNewPuzzle.
    host.newPuzzlePlayers.push_back([&](NewPuzzleDialog& dialog) {
        ASSERT_TRUE(dialog.ChoosePicture(path));
        dialog.ChoosePieceCount(300);  // 20 x 15 for the 4 x 3 photo
        dialog.SetRotationAllowed(false);
        ASSERT_TRUE(dialog.Start());
    });
    // Starting the game may have set cursors already; only those set from here on are compared.
    const std::size_t cursorsBefore = host.cursorsSet.size();
    PressNewPuzzle();
    ASSERT_EQ(host.newPuzzleDialogs.size(), 1u);
    EXPECT_EQ(host.newPuzzleDialogs[0].owner, WindowId::PlayField);
    // The busy cursor while the pieces are cut, the arrow again once they are dealt.
    const std::vector<CursorId> cursors(host.cursorsSet.begin() + static_cast<std::ptrdiff_t>(cursorsBefore),
                                        host.cursorsSet.end());
    EXPECT_EQ(cursors, (std::vector<CursorId>{CursorId::Busy, CursorId::Normal}));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(game.puzzle.cols, 20);
    EXPECT_EQ(game.puzzle.rows, 15);
    EXPECT_EQ(game.puzzle.groupCount, 300);
    EXPECT_EQ(game.puzzle.rotationAllowed, 0);
    // With turning switched off, the deal must leave each piece upright.
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        EXPECT_EQ(game.puzzle.groupOrder[i]->record->rotation, 0);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), path);  // as given, no program folder before it
    EXPECT_EQ(game.puzzle.pictureSource->kind, KindJPEG);
    // The field and the window stay; the picture takes four fifths of the field at its own aspect.
    EXPECT_EQ(game.playFieldWidth, 800);
    EXPECT_EQ(game.playFieldHeight, 600);
    EXPECT_EQ(host.mainX, 100);
    EXPECT_EQ(host.mainY, 50);
    EXPECT_EQ(game.pictureWidth, 640);
    EXPECT_EQ(game.pictureHeight, 480);
    // The image itself is scaled to the fitted size, not just the numbers beside it.
    EXPECT_EQ(game.pictureImage.width, 640);
    // The shown name is the file name without its folder and extension.
    EXPECT_EQ(host.linkText, "My Photo");
    EXPECT_EQ(game.puzzle.elapsedMs, 0u);
    EXPECT_TRUE(game.puzzle.view == Puzzle::View::Play);
    EXPECT_EQ(host.cursor, CursorId::Normal);
    // Every piece has its mask for the fitted picture.
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        ASSERT_NE(game.puzzle.groupOrder[i]->record->mask, nullptr);
}

TEST_F(NewPuzzleTest, TheBitmapBackgroundThePlayerChoseStays) {
    // At start the built-in puzzle's bitmap, then one of the player's, chosen as the dialog's Set does.
    EXPECT_EQ(std::string(game.puzzle.background.path),
              game.programDirectory + std::string(game.startupPuzzle.header.BackgroundName()));
    const std::string chosen = folder.File("chosen.bmp");
    // An outside convert command writes the bitmap, 12 pixels wide so that it can be told apart
    // below.
    jpegtest::CommandOutput("convert -size 12x10 xc:'#3060C0' -compress None BMP3:'" + chosen + "'");
    // Loaded straight into the running puzzle, which leaves the startup header still naming the
    // built-in background.
    ASSERT_EQ(game.puzzle.background.LoadBackground(chosen.c_str()), 1);
    game.puzzle.backgroundSolid = 0;
    game.puzzle.backgroundTiled = 0;
    NewPuzzleSettings settings;
    settings.picturePath = photo;
    ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
    // A start that went by the name in the new header would bring back the built-in bitmap here.
    EXPECT_STREQ(game.puzzle.background.path, chosen.c_str());
    EXPECT_EQ(game.puzzle.background.loaded, 1);
    // The width shows that the bitmap itself is still the chosen one, and not only its path.
    EXPECT_EQ(game.puzzle.background.width, 12);
    EXPECT_EQ(game.puzzle.backgroundSolid, 0u);
    EXPECT_EQ(game.puzzle.backgroundTiled, 0u);
}

TEST_F(NewPuzzleTest, ThePictureIsFittedToItsAspectInsideFourFifthsOfTheField) {
    NewPuzzleSettings settings;
    settings.picturePath = tallPhoto;  // 500 x 450
    ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
    // The header's 533 x 480 inside the 640 x 480 box; the new game keeps its width and takes the
    // height from the aspect again.
    EXPECT_EQ(game.pictureWidth, 480 * 500 / 450);
    // Rounding down twice costs a pixel: 533 * 450 / 500 is 479, not the header's 480.
    EXPECT_EQ(game.pictureHeight, 533 * 450 / 500);
    // Untouched settings give the default grid of 10 x 8.
    EXPECT_EQ(game.puzzle.groupCount, 80);
}

TEST_F(NewPuzzleTest, StartingFromAFullPathDealsAsTheNewGamePathDoes) {
    // The same picture once beside the program, started as the built-in puzzle is, and once by its
    // full path: with the same seed every piece lies at the same place at the same turn.
    const std::string name = "~~newpuzzle~same.jpg";
    std::filesystem::copy_file(photo, game.programDirectory + name, std::filesystem::copy_options::overwrite_existing);
    NewPuzzleSettings settings;
    // The full path of the copy beside the program; the header made from it carries the bare name,
    // which is how the first start finds it.
    settings.picturePath = game.programDirectory + name;
    settings.cols = 7;
    settings.rows = 5;
    // Goes through the pieces in stacking order, so a different order of the deal counts as a
    // difference too.
    auto layout = [this] {
        std::vector<std::vector<int>> pieces;
        for (int i = 0; i < game.puzzle.groupCount; ++i) {
            const PieceRecord& r = *game.puzzle.groupOrder[i]->record;
            pieces.push_back({r.index, r.x, r.y, r.rotation, r.width, r.height});
        }
        return pieces;
    };
    game.random.Seed(99);
    NewGame(game, NewPuzzleHeader(game, settings, 640, 480));
    // Kept as plain numbers, since the second start replaces the pieces they were read from.
    const auto byName = layout();
    // The first deal used up random numbers, so the generator has to be set back for the second to
    // match.
    game.random.Seed(99);
    ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
    // Both starts have read the picture by now, so the copy can leave the program folder before
    // the comparison.
    std::filesystem::remove(game.programDirectory + name);
    EXPECT_EQ(layout(), byName);
}

TEST_F(NewPuzzleTest, APictureGoneBeforeStartIsNamedAndTheCurrentPuzzleStays) {
    const std::string path = Copy(photo, "gone.jpg");
    // Addresses are kept as well as values, so a puzzle torn down and built again alike would not
    // pass for one left alone.
    const std::unique_ptr<Piece>* order = game.puzzle.groupOrder.data();
    Piece* top = game.puzzle.groupOrder[0].get();
    const PictureSource* source = game.puzzle.pictureSource.get();
    // A copy of the text, which stays readable even if the source is replaced.
    const std::string before = game.puzzle.pictureSource->fileName;
    game.uiLanguage = LanguageEnglish;
    host.newPuzzlePlayers.push_back([&](NewPuzzleDialog& dialog) {
        ASSERT_TRUE(dialog.ChoosePicture(path));
        // A grid unlike the running one, so that settings leaking into the puzzle would show in
        // its 7 columns.
        dialog.SetColumns(30);
        // Removed after the preview was made: choosing has succeeded, and Start has to find out
        // for itself that the file is gone.
        std::filesystem::remove(path);
        EXPECT_FALSE(dialog.Start());  // the dialog stays open; the player gives up
        EXPECT_FALSE(dialog.Accepted());
    });
    PressNewPuzzle();
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    // The message has to name the file; its full wording is checked in the next test.
    EXPECT_NE(host.messageBoxes[0].text.find(path), std::string::npos);
    EXPECT_EQ(host.messageBoxes[0].caption, "Tolvi! Jigsaw");
    EXPECT_TRUE(host.messageBoxes[0].owned);
    EXPECT_EQ(game.puzzle.groupOrder.data(), order);
    EXPECT_EQ(game.puzzle.groupOrder[0].get(), top);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    EXPECT_EQ(game.puzzle.cols, 7);
    EXPECT_EQ(game.puzzle.pictureSource.get(), source);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), before);
    // The old source must still hold its picture, so nothing may be released before the new one
    // has loaded.
    EXPECT_TRUE(game.puzzle.pictureSource->HasPicture());
}

TEST_F(NewPuzzleTest, TheFailureMessageIsInTheInterfaceLanguage) {
    NewPuzzleSettings settings;
    // A path where no file was written.
    settings.picturePath = folder.File("nowhere.png");
    game.uiLanguage = LanguageRussian;
    EXPECT_FALSE(StartPuzzleFromPicture(game, settings));
    game.uiLanguage = LanguageEnglish;
    EXPECT_FALSE(StartPuzzleFromPicture(game, settings));
    // One message for each failed start, in the order of the calls.
    ASSERT_EQ(host.messageBoxes.size(), 2u);
    EXPECT_EQ(host.messageBoxes[0].text, "Не удаётся открыть картинку\n" + settings.picturePath);
    EXPECT_EQ(host.messageBoxes[1].text, "The picture cannot be opened:\n" + settings.picturePath);
    // Two failures in a row still leave the startup puzzle in place.
    EXPECT_EQ(game.puzzle.groupCount, 49);
}

TEST_F(NewPuzzleTest, CancelChangesNothingAndTheNextDialogOpensWithTheLastSettings) {
    const std::unique_ptr<Piece>* order = game.puzzle.groupOrder.data();
    // Returns without calling Start, which is how a player cancels.
    host.newPuzzlePlayers.push_back([&](NewPuzzleDialog& dialog) {
        ASSERT_TRUE(dialog.ChoosePicture(photo));
        dialog.SetColumns(12);
        dialog.SetKnobVariation(40);
        dialog.SetClockShown(false);
    });
    // Filled in by the second player through references, because the dialog is gone by the time
    // the checks run.
    NewPuzzleSettings seen;
    bool previewed = false;
    // The players are used in order, one for each time the dialog opens.
    host.newPuzzlePlayers.push_back([&](NewPuzzleDialog& dialog) {
        seen = dialog.Settings();
        previewed = dialog.HasPicture();
    });
    PressNewPuzzle();
    // The same array at the same address: the cancelled dialog did not deal again.
    EXPECT_EQ(game.puzzle.groupOrder.data(), order);
    EXPECT_EQ(game.puzzle.groupCount, 49);
    PressNewPuzzle();
    EXPECT_EQ(seen.picturePath, photo);
    EXPECT_EQ(seen.cols, 12);
    EXPECT_EQ(seen.knobVariation, 40);
    EXPECT_FALSE(seen.clockShown);
    // The picture is loaded again along with its path, so the second dialog could start at once.
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(NewPuzzleTest, ANewPuzzleEndsTheSelectionAssemblyAndFinishOfTheOldOne) {
    // Mid-game: a selection made, automatic assembly running with its toolbar busy, the finish shown.
    const int pieces = game.puzzle.groupCount;
    // A selection that covers the whole puzzle refers to each of the old pieces, all of which the
    // new start destroys.
    SelectEverything(game);
    ASSERT_EQ(game.puzzle.selectionCount, pieces);
    // These states are set by hand, so the test does not have to play up to a moment when they all
    // hold.
    game.puzzle.rubberBand = true;
    game.autoAssembling = true;
    game.flightActive = true;
    game.finishShown = true;
    // The toolbar as it stands during assembly: restore greyed, assemble hidden and stop shown in
    // its place.
    host.EnableButton(RestoreCommand, false);
    host.HideButton(AssembleCommand, true);
    host.HideButton(StopAssemblyCommand, false);
    NewPuzzleSettings settings;
    settings.picturePath = photo;
    ASSERT_TRUE(StartPuzzleFromPicture(game, settings));
    // The count has to go with the pieces, or later steps would follow a selection of pieces that
    // no longer exist.
    EXPECT_EQ(game.puzzle.selectionCount, 0);
    EXPECT_EQ(game.puzzle.rubberBand, 0);
    EXPECT_EQ(game.autoAssembling, 0);
    EXPECT_EQ(game.flightActive, 0);
    EXPECT_EQ(game.finishShown, 0);
    // The start has to bring the buttons back itself, because the assembly it cuts short never
    // reaches its own end.
    EXPECT_TRUE(host.buttons[RestoreCommand].enabled);
    EXPECT_FALSE(host.buttons[AssembleCommand].hidden);
    EXPECT_TRUE(host.buttons[StopAssemblyCommand].hidden);
    // A frame of the new puzzle draws every piece without touching the old ones.
    host.Tick();
    EXPECT_GT(host.framesPresented, 0);
}

TEST_F(NewPuzzleTest, TheButtonIsBusyWhileAssemblyRunsAsTheLoadButtonIs) {
    // Letting go of the A key over the field starts automatic assembly.
    host.Send(WindowId::PlayField, MsgKeyUp, 'A');
    ASSERT_EQ(game.autoAssembling, 1);
    // A new puzzle is held back during assembly, just as loading a saved one is.
    EXPECT_FALSE(host.buttons[NewPuzzleCommand].enabled);
    EXPECT_FALSE(host.buttons[RestoreCommand].enabled);
}

// Every kind of picture the game opens, as a new player would try them: chosen in the dialog, cut
// 5 x 4 without turning, started, then assembled automatically onto its outline.
struct KindCase {
    const char* name;
    // The kind the picture source must report once the puzzle has started, whatever the file is
    // called.
    std::uint32_t kind;
};

// Found by the test framework through the namespace of KindCase, so failures show the short name
// and not the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class EveryKind : public NewPuzzleTest, public testing::WithParamInterface<KindCase> {
protected:
    std::string PicturePath() {
        // Held as a string so that the comparisons below look at the text and not at pointers.
        const std::string name = GetParam().name;
        if (name == "jpg")
            return photo;
        if (name == "png") {
            // A 64 x 48 colour ramp with a half-transparent band, written here.
            pngtest::PngSpec spec = pngtest::Spec(64, 48, PNG_COLOR_TYPE_RGBA, 8, {});
            // The values stay within a byte: x * 4 reaches 252, y * 5 reaches 235, and 255 - x * 2
            // falls to 129. The first 8 rows have an alpha of 128.
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    for (int c : {x * 4, y * 5, 255 - x * 2, y < 8 ? 128 : 255})
                        spec.samples.push_back(static_cast<std::uint8_t>(c));
            const std::string path = folder.File("drawing.png");
            WriteBytes(path, pngtest::MakePng(spec));
            return path;
        }
        if (name == "avi")
            return game.programDirectory + std::string(game.startupPuzzle.header.PictureName());  // the built-in video
        if (name == "zvk")
            return game.dataDirectory + "samples/pond.zvk";
        // The one case left is the enhanced metafile, drawn on a 300 x 300 page with an ellipse
        // beside its two squares.
        const std::string path = folder.File("drawing.emf");
        WriteBytes(path, metafiletest::PlainEnhancedMetafile(300, metafiletest::Extra::Ellipse));
        return path;
    }
};

TEST_P(EveryKind, StartsFromTheDialogAndAssemblesOntoItsOutline) {
    const std::string path = PicturePath();
    host.newPuzzlePlayers.push_back([&](NewPuzzleDialog& dialog) {
        ASSERT_TRUE(dialog.ChoosePicture(path)) << path;
        EXPECT_TRUE(dialog.Preview().bits != nullptr);
        // 5 x 4 makes 20 pieces, few enough to be assembled within the frames allowed below.
        dialog.SetColumns(5);
        dialog.SetRows(4);
        dialog.SetRotationAllowed(false);
        ASSERT_TRUE(dialog.Start());
    });
    PressNewPuzzle();
    // A picture that failed to open would have left a message and the old puzzle, so this is
    // checked before the pieces.
    ASSERT_TRUE(host.messageBoxes.empty());
    ASSERT_EQ(game.puzzle.groupCount, 20);
    EXPECT_EQ(game.puzzle.pictureSource->kind, GetParam().kind);
    EXPECT_EQ(std::string(game.puzzle.pictureSource->fileName), path);
    host.Send(WindowId::PlayField, MsgKeyUp, 'A');
    // Joined pieces become one group, so a count of 1 means the picture is whole. The limit of
    // 3000 frames turns a stuck assembly into a failure instead of an endless loop.
    for (int frame = 0; frame < 3000 && game.puzzle.groupCount > 1; ++frame) {
        // Posted messages are delivered before the frame, so the work they ask for is done by the
        // time it is drawn.
        host.RunPosted();
        host.Tick();
    }
    ASSERT_EQ(game.puzzle.groupCount, 1);
    host.Tick();  // the frame after the last arrival lays the picture down
    // The last group is a chain of pieces linked by next, so this walk reaches what the group
    // holds.
    for (const Piece* p = game.puzzle.groupOrder[0].get(); p; p = p->next.get()) {
        // Home positions count from the picture's corner, so the outline's left and top edges are
        // added to get the place on the field.
        EXPECT_EQ(p->record->x, game.pictureLeft + p->record->homeX);
        EXPECT_EQ(p->record->y, game.pictureTop + p->record->homeY);
    }
}

// Each value becomes a test of its own, so one kind that fails does not hide the others.
INSTANTIATE_TEST_SUITE_P(Pictures, EveryKind,
                         testing::Values(KindCase{"jpg", KindJPEG}, KindCase{"png", KindPNG}, KindCase{"avi", KindAVI0},
                                         KindCase{"zvk", KindMOTI}, KindCase{"emf", KindEWMF}));

}  // namespace
