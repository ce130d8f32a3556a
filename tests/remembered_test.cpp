// Settings kept between runs: what a first game leaves in the store comes back at a second start, the
// language rule yields to a choice, and a damaged store gives the game as it always started.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "dialogs/BackgroundDialog.h"
#include "dialogs/NewPuzzleDialog.h"
#include "dialogs/RecordDialogs.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/SaveRestore.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "shell/Toolbars.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// A 2 x 2 uncompressed 24-bit BMP.
void WriteBitmap(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // Appends the lowest byte first, as BMP headers need: put(24, 2) adds 0x18 and then 0x00.
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const int rowBytes = 8;  // 2 pixels of 3 bytes, padded to 4
    bytes.push_back('B');
    bytes.push_back('M');
    // The size of the whole file: 14 bytes of file header, 40 of picture header and 2 rows of 8,
    // which is 70.
    put(14 + 40 + 2 * rowBytes, 4);
    put(0, 4);
    // The pixels start right after both headers, at byte 54.
    put(14 + 40, 4);
    put(40, 4);
    put(2, 4);
    put(2, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(2 * rowBytes, 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    // Fills both rows, padding included, with the 16 values from 0x40 to 0x4F.
    for (int i = 0; i < 2 * rowBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(0x40 + i));
    WriteBytes(path, bytes);
}

// Starts the game on its host as the entry point does, on a desktop with or without the Cyrillic code page.
bool Start(FakeHost& host, Game& game, bool cyrillic) {
    host.SetMessageHandler(HandlerFor(game));
    host.codePage1251 = cyrillic;
    // The Russian interface is only the starting rule. It is set before Init, and a remembered
    // choice of English still wins over it by the time Start returns.
    if (host.CodePageAvailable(1251)) {
        UseRussianInterface(game);
        game.russianAvailable = true;
    }
    return Init(game);
}

// Runs a whole game in a child process, whose program state is its own as a new run's is, and returns
// the text it reports.
std::string InChildProcess(const std::function<std::string()>& run) {
    int pipeEnds[2];
    // This text has no line break, so FirstRun finds no pair in it and returns an empty map.
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // What the run changes in memory stays in the child. Only the report and files on disk
        // reach the parent.
        const std::string report = run();
        std::size_t sent = 0;
        // A write to a pipe may take fewer bytes than it is offered, so the loop goes on from
        // where the last one stopped.
        while (sent < report.size()) {
            const ssize_t n = ::write(pipeEnds[1], report.data() + sent, report.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(pipeEnds[1]);
        // Leaving here keeps the child from returning into the test and running the rest of the
        // suite a second time. The child's copy of the fixture is not destroyed either, since exit
        // does not unwind the stack.
        std::exit(0);  // the program's own files go with its global objects
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now. While it held one, read would never report
    // the end and the loop below would wait forever.
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    // The child is waited for only after its text has been read. In the other order, a report
    // larger than the pipe holds would leave the child stuck in write and the parent stuck here.
    int status = 0;
    ::waitpid(child, &status, 0);
    return report;
}

// A first run: starts with the values given, lets the player act, closes the window, and gives back
// what the store holds then.
Values FirstRun(const Values& stored, bool cyrillic, const std::function<void(FakeHost&, Game&)>& play) {
    const std::string report = InChildProcess([&] {
        std::string out;
        {
            // The host lives in the outer block and the game and its window in the inner one. The
            // store is thus listed after the game is gone, and includes whatever was written up to
            // its end.
            FakeHost host;
            host.settings.values = stored;
            {
                const ShellWindow window;
                Game game{host, window};
                // If the start fails the player's part is skipped, and the caller gets the store
                // as that start left it.
                if (Start(host, game, cyrillic)) {
                    play(host, game);
                    host.Close();
                }
            }
            // One line for the key and one for its value, which relies on neither containing a
            // line break.
            for (const auto& [key, value] : host.settings.values)
                out += key + '\n' + value + '\n';
        }
        return out;
    });
    Values values;
    std::size_t at = 0;
    // Takes the pairs apart again. For "interface/language\nenglish\n" the key ends at 18 and the
    // value at 26, so the value has 26 - 18 - 1 = 7 characters and the next pair would start at
    // 27, the end of the text. An incomplete pair ends the loop.
    while (at < report.size()) {
        const std::size_t keyEnd = report.find('\n', at);
        const std::size_t valueEnd = report.find('\n', keyEnd + 1);
        if (keyEnd == std::string::npos || valueEnd == std::string::npos)
            break;
        values[report.substr(at, keyEnd - at)] = report.substr(keyEnd + 1, valueEnd - keyEnd - 1);
        at = valueEnd + 1;
    }
    return values;
}

// The fixture's host and game play the second start, in the test's own process. The first run has
// a host and game of its own in a child process, so the two share nothing but the stored values
// and the files in the folder.
class RememberedTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeHost host;  // before the game, which points to it
    ShellWindow window;
    Game game{host, window};
};

TEST_F(RememberedTest, EverySettingOfTheFirstRunIsBackAtTheSecondStart) {
    const std::string bitmap = folder.File("wall.bmp");
    WriteBitmap(bitmap);
    const std::string picture = folder.File("holiday.jpg");
    const Values stored = FirstRun({}, true, [&](FakeHost& first, Game& firstGame) {
        first.Send(WindowId::Main, MsgCommand, 32);  // English
        // One step up from the 800 x 600 a game starts with, to the 960 x 720 expected below.
        first.Send(WindowId::Main, MsgCommand, 25);  // a larger window
        // One step down from 640 x 480 to 512 x 384.
        first.Send(WindowId::Main, MsgCommand, 28);  // a smaller picture
        // A stretched bitmap and another colour, through the background dialog and its choosers.
        first.fileAnswer = bitmap;
        first.colourAnswer = ColourRgb{0x20, 0x40, 0x80};
        // Stands in for the player while the dialog is open, so it and the choosers' answers must
        // be in place before the command that opens it.
        first.onDialog = [](FakeHost::Dialog& dialog) {
            dialog.Click(IdChooseColour);
            dialog.Click(IdChooseBitmap);
            dialog.Click(IdBitmap);
            dialog.Click(IdResize);
            dialog.Click(IdSet);
        };
        first.Send(WindowId::Main, MsgCommand, 29);
        // Stopping the animation silences the sound too; the player turns the sound back on.
        first.Send(WindowId::Main, MsgCommand, 24);
        // The order matters: sent before the animation command, this choice would be undone by it.
        // The second start must show animation off and sound on, which also proves that the two
        // are remembered separately.
        first.Send(WindowId::Main, MsgCommand, 21);
        first.Send(WindowId::Main, MsgCommand, 30);  // the magnifier shown
        first.Send(WindowId::Main, MsgCommand, 139);  // at zoom 4
        firstGame.puzzle.magnifier.x = 300;
        firstGame.puzzle.magnifier.y = 200;
        firstGame.fileBrowser.SetStartFolder(folder.Path());
        // The folder of this answer is what the second start must offer for saving.
        first.saveAnswer = folder.File("mine.pzq");
        first.Send(WindowId::Main, MsgCommand, 12);
        firstGame.playerNameBuffer = "Анна";
        // Queued before the command that opens the dialog, because that command is what brings it
        // into play.
        first.newPuzzlePlayers.push_back([](NewPuzzleDialog& dialog) {
            dialog.SetColumns(12);
            dialog.SetRows(9);
            dialog.SetNodeVariation(40);
            dialog.SetKnobVariation(60);
            dialog.SetRotationAllowed(false);
            dialog.SetClockShown(false);
            dialog.SetEasyJoining(true);
        });
        first.Send(WindowId::Main, MsgCommand, NewPuzzleCommand);
        // No such file is ever made: the path alone has to come back.
        LastNewPuzzleSettings(firstGame).picturePath = picture;
    });
    // An empty store means that the child gave no usable report, and the comparisons below would
    // say nothing.
    ASSERT_FALSE(stored.empty());

    host.settings.values = stored;
    ASSERT_TRUE(Start(host, game, true));
    // With the Cyrillic code page present the rule alone would give Russian, so English can only
    // come from the store.
    EXPECT_EQ(game.uiLanguage, LanguageEnglish);
    EXPECT_FALSE(host.standardTextsRussian);
    EXPECT_TRUE(host.buttons[EnglishCommand].hidden);  // the switch offers Russian
    EXPECT_FALSE(host.buttons[RussianCommand].hidden);
    EXPECT_EQ(game.playFieldWidth, 960);
    EXPECT_EQ(game.playFieldHeight, 720);
    EXPECT_EQ(host.fieldWidth, 960);
    EXPECT_EQ(game.pictureWidth, 512);
    EXPECT_EQ(game.pictureHeight, 384);
    EXPECT_EQ(game.pictureImage.width, 512);
    EXPECT_EQ(game.puzzle.backgroundSolid, 0u);
    EXPECT_EQ(game.puzzle.backgroundTiled, 0u);
    EXPECT_EQ(game.puzzle.backgroundColour, PixelFromRgb({0x20, 0x40, 0x80}));
    // Only the path of the bitmap can be remembered, so the second start has to load the file
    // again. It still exists, as the folder outlives the child.
    EXPECT_EQ(game.puzzle.background.loaded, 1);
    EXPECT_EQ(std::string(game.puzzle.background.path), bitmap);
    EXPECT_EQ(game.bitmapFileName, bitmap);
    EXPECT_EQ(game.puzzle.animationPlaying, 0);
    EXPECT_EQ(game.puzzle.soundOn, 1);
    EXPECT_GE(game.puzzle.soundCounter, 0);
    EXPECT_EQ(host.buttons[SoundOnCommand].hidden, game.puzzle.soundOn == 0);  // the sound pair shows the state
    EXPECT_EQ(host.buttons[SoundOffCommand].hidden, game.puzzle.soundOn != 0);
    EXPECT_EQ(game.puzzle.magnifierShown, 1);
    EXPECT_TRUE(host.buttons[MagnifierCommand].checked);
    EXPECT_EQ(game.puzzle.magnifierZoom, 4);
    EXPECT_EQ(game.puzzle.magnifier.x, 300);
    EXPECT_EQ(game.puzzle.magnifier.y, 200);
    EXPECT_EQ(game.fileBrowser.drives[static_cast<std::size_t>(game.fileBrowser.currentDrive)].folder,
              folder.Root().string());
    EXPECT_EQ(game.saveFolder, folder.Path());
    EXPECT_EQ(NameEntryDialog(game).OfferedName(), "Анна");
    const NewPuzzleSettings& last = LastNewPuzzleSettings(game);
    EXPECT_EQ(last.picturePath, picture);
    EXPECT_EQ(last.cols, 12);
    EXPECT_EQ(last.rows, 9);
    EXPECT_EQ(last.nodeVariation, 40);
    EXPECT_EQ(last.knobVariation, 60);
    EXPECT_FALSE(last.rotationAllowed);
    EXPECT_FALSE(last.clockShown);
    EXPECT_TRUE(last.easyJoining);

    // The save chooser offers the remembered folder with the picture's name.
    host.Send(WindowId::Main, MsgCommand, 12);
    // Exactly one offer, because the save made in the first run went to the other process's host.
    ASSERT_EQ(host.saveOffers.size(), 1u);
    EXPECT_EQ(host.saveOffers[0].substr(0, folder.Path().size()), folder.Path());
}

TEST_F(RememberedTest, TheLanguageRuleDecidesUntilThePlayerChooses) {
    // One start: the language in the store, whether the Cyrillic code page is there, and the
    // language that must result.
    struct Case {
        const char* stored;  // the remembered choice, or null for none
        bool cyrillic;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {nullptr, true, LanguageRussian},  // the very first start
        {nullptr, false, LanguageEnglish},   {"english", true, LanguageEnglish}, {"russian", true, LanguageRussian},
        {"russian", false, LanguageEnglish},  // no switch to undo it: the rule holds
        {"klingon", true, LanguageRussian},
    };
    for (const Case& c : cases) {
        Values stored;
        // Null leaves the key out altogether, which is not the same as an unknown word such as
        // "klingon". Both must end with the rule deciding.
        if (c.stored)
            stored["interface/language"] = c.stored;
        const std::string report = InChildProcess([&] {
            FakeHost child;
            child.settings.values = stored;
            const ShellWindow childWindow;
            Game childGame{child, childWindow};
            const bool started = Start(child, childGame, c.cyrillic);
            // A failed start puts "no start" in front, so the report then matches neither expected
            // text. The second half checks that the host's standard texts follow the interface
            // language.
            return std::string(started ? "" : "no start") +
                   (childGame.uiLanguage == LanguageRussian ? "russian" : "english") +
                   (child.standardTextsRussian ? " standard russian" : " standard english");
        });
        const std::string expected =
            c.expected == LanguageRussian ? "russian standard russian" : "english standard english";
        EXPECT_EQ(report, expected) << (c.stored ? c.stored : "none") << " cyrillic " << c.cyrillic;
    }
    // Only a choice is written: a run that never switched leaves the rule in charge.
    EXPECT_EQ(FirstRun({}, true, [](FakeHost&, Game&) {}).count("interface/language"), 0u);
    // The switch to English is sent, so now the key must exist; at throws when it does not, which
    // fails the test.
    EXPECT_EQ(FirstRun({}, true, [](FakeHost& first, Game&) { first.Send(WindowId::Main, MsgCommand, 32); })
                  .at("interface/language"),
              "english");
    EXPECT_EQ(FirstRun({{"interface/language", "english"}}, true, [](FakeHost&, Game&) {}).at("interface/language"),
              "english");
}

// The game as it starts with nothing remembered, for comparison.
void ExpectTheDefaults(FakeHost& host, Game& game) {
    // Russian is the default only with the Cyrillic code page, so callers must have started the
    // game with it. They must also have created the documents folder, which the browser is
    // expected to show.
    EXPECT_EQ(game.uiLanguage, LanguageRussian);
    EXPECT_EQ(game.playFieldWidth, 800);
    EXPECT_EQ(game.playFieldHeight, 600);
    EXPECT_EQ(game.pictureWidth, 640);
    EXPECT_EQ(game.pictureHeight, 480);
    EXPECT_EQ(game.puzzle.backgroundColour, 0xA514u);
    EXPECT_EQ(game.puzzle.backgroundSolid, 1u);
    EXPECT_EQ(game.puzzle.backgroundTiled, 1u);
    EXPECT_EQ(game.puzzle.animationPlaying, 1);
    EXPECT_EQ(game.puzzle.soundOn, 1);
    EXPECT_EQ(game.puzzle.magnifierZoom, 2);
    EXPECT_EQ(game.puzzle.magnifierShown, 0);
    EXPECT_EQ(game.puzzle.magnifier.x, 100);
    EXPECT_EQ(game.puzzle.magnifier.y, 100);
    // The browser keeps its folder without the closing slash that the host's documents path has.
    EXPECT_EQ(game.fileBrowser.drives[static_cast<std::size_t>(game.fileBrowser.currentDrive)].folder + "/",
              host.Folders().documents);
    EXPECT_EQ(game.saveFolder, "");
    EXPECT_EQ(game.bitmapFileName, "");
    EXPECT_EQ(game.playerNameBuffer, "");
    // Compared with a freshly made settings object, so a changed default does not need to be
    // repeated here.
    const NewPuzzleSettings defaults;
    const NewPuzzleSettings& last = LastNewPuzzleSettings(game);
    EXPECT_EQ(last.picturePath, defaults.picturePath);
    EXPECT_EQ(last.cols, defaults.cols);
    EXPECT_EQ(last.rows, defaults.rows);
    EXPECT_EQ(last.nodeVariation, defaults.nodeVariation);
    EXPECT_EQ(last.knobVariation, defaults.knobVariation);
    EXPECT_EQ(last.rotationAllowed, defaults.rotationAllowed);
    EXPECT_EQ(last.clockShown, defaults.clockShown);
    EXPECT_EQ(last.pieceCount, defaults.pieceCount);
    EXPECT_EQ(last.easyJoining, defaults.easyJoining);
    EXPECT_FALSE(host.buttons[MagnifierCommand].checked);
}

// Every remembered setting gets a value that must be refused on its own, without stopping the
// start or affecting the others.
TEST_F(RememberedTest, ValuesOutOfRangeOrOfTheWrongKindLeaveTheDefaults) {
    // Some values fit but stand beside a bad partner: height 700 with width "wide", or magnifier y
    // 50 with x "1e3". Neither half may be used. Others lie just past a limit, such as colour
    // 65536, which needs more than 16 bits, or 101 rows. The long width does not fit even 64 bits.
    // Switches spelled "0", "1", "yes" or " true" must change nothing. The player's name is built
    // with its length, 5, because the zero byte inside would otherwise end it after "Ann".
    host.settings.values = {
        {"interface/language", "klingon"},
        {"window/fieldWidth", "wide"},
        {"window/fieldHeight", "700"},  // half a size is no size
        {"window/pictureWidth", "99999999999999999999"},
        {"window/pictureHeight", "-480"},
        {"background/colour", "65536"},
        {"background/solid", "0"},
        {"background/tiled", "yes"},
        {"background/bitmap", folder.File("missing.bmp")},
        {"play/animation", ""},
        {"play/sound", "TRUE"},
        {"magnifier/zoom", "9"},
        {"magnifier/x", "1e3"},
        {"magnifier/y", "50"},
        {"magnifier/shown", "1"},
        {"folders/browser", folder.File("not-a-folder")},
        {"folders/save", "relative/"},
        {"player/name", std::string("Ann\0a", 5)},
        {"newPuzzle/columns", "1"},
        {"newPuzzle/rows", "101"},
        {"newPuzzle/nodeVariation", "101"},
        {"newPuzzle/knobVariation", "-1"},
        {"newPuzzle/turning", "no"},
        {"newPuzzle/clock", " true"},
        {"newPuzzle/pieceCount", "10001"},
        {"newPuzzle/easyJoining", "on"},
        {"newPuzzle/picture", std::string(5000, 'x')},
    };
    std::filesystem::create_directories(host.Folders().documents);  // where the browser starts
    ASSERT_TRUE(Start(host, game, true));
    ExpectTheDefaults(host, game);
}

TEST_F(RememberedTest, AStoreThatCannotBeReadGivesTheDefaults) {
    // These values are good ones, so defaults after the start can only come from the store being
    // unreadable.
    host.settings.values = {{"interface/language", "english"},
                            {"window/fieldWidth", "960"},
                            {"window/fieldHeight", "720"},
                            {"magnifier/zoom", "4"},
                            {"newPuzzle/columns", "12"}};
    host.settings.unreadable = true;
    std::filesystem::create_directories(host.Folders().documents);
    ASSERT_TRUE(Start(host, game, true));
    ExpectTheDefaults(host, game);
}

TEST_F(RememberedTest, AFailedStartLeavesTheStoreAsItWas) {
    const Values stored = {{"interface/language", "english"}, {"window/fieldWidth", "960"}};
    host.settings.values = stored;
    host.screenDepth = 0;  // the display cannot start
    // GameMain is used instead of Start because the ending counts here too: a run that never got
    // going must not write its settings on the way out.
    EXPECT_EQ(GameMain(game), 0);
    EXPECT_EQ(host.settings.values, stored);
    // Comparing the values alone would miss a save that wrote the same ones again.
    EXPECT_EQ(host.settings.saves, 0);
}

TEST_F(RememberedTest, ARememberedFieldLargerThanTheScreenNowIsKeptOnIt) {
    host.settings.values = {{"window/fieldWidth", "4000"},
                            {"window/fieldHeight", "3000"},
                            {"magnifier/x", "3900"},
                            {"magnifier/y", "2900"}};
    ASSERT_TRUE(Start(host, game, false));
    const ScreenMetrics m = host.metrics;
    // The largest field that fits between the window's frames. On a screen 1024 wide with frames
    // of 3, for example, that is 1024 - 6 = 1018. The height also gives up the caption and the
    // toolbar.
    EXPECT_EQ(game.playFieldWidth, m.screenWidth - 2 * m.fixedFrameWidth);
    EXPECT_EQ(game.playFieldHeight, m.screenHeight - 2 * m.fixedFrameHeight - m.captionHeight - ToolbarHeight);
    // The remembered corner lies far outside the reduced field, so the magnifier must be moved
    // until its right and lower edges are inside.
    EXPECT_LE(game.puzzle.magnifier.x + game.puzzle.magnifier.width, game.playFieldWidth);
    EXPECT_LE(game.puzzle.magnifier.y + game.puzzle.magnifier.height, game.playFieldHeight);
}

}  // namespace
