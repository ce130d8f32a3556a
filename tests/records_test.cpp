// Offering results to the Top 10 table through the fake host: points, placement, the exchange sort,
// the name entry, the Top 10 lines in both languages and Clear.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/RecordDialogs.h"
#include "platform/Commands.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/RecordText.h"
#include "play/Records.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

using Bytes = std::vector<unsigned char>;

// Each test plays results into a real table file in a temporary folder, while the fake host
// supplies the clock and the answers and records what was shown.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.userDirectory = folder.Path();
        game.recordTable = RecordTable{};
        // The buffer holds the name offered at the next entry; cleared, the first entry of a test
        // offers an empty one.
        game.playerNameBuffer.clear();
        UseEnglishInterface(game);
    }

    // A table of the given points, named "p<points>", with seconds = points so entries stay telling.
    void FillTable(const std::vector<std::uint32_t>& points) {
        // Takes at most ten points, the number of slots, and keeps their order, so a test that
        // needs a sorted table passes them ascending. Nothing is saved here.
        game.recordTable = RecordTable{};
        game.recordTable.count = static_cast<std::int32_t>(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            RecordEntry& entry = game.recordTable.entries[i];
            entry.points = points[i];
            entry.seconds = points[i];
            entry.pieces = 2500;
            std::snprintf(entry.playerName, sizeof entry.playerName, "p%u", points[i]);
        }
    }
    // Lists the slots in use, in table order; names left in slots past the count do not appear.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < game.recordTable.count; ++i)
            names.emplace_back(game.recordTable.entries[i].PlayerName());
        return names;
    }
    // A result of exactly these points (pieces 2500, so points = seconds), named as typed.
    void Offer(std::uint32_t points, const std::string& name) {
        // The answer is queued first because RecordResult asks for the name before it returns. A
        // result that does not enter the table leaves its answer in the queue.
        host.nameAnswers.push_back({name, DialogOk});
        RecordResult(game, WindowId::Main, points, 2500);
    }

    FakeHost host;  // before the game, which points to it
    // Game is built with this window as well, so it too stays declared before the game and is
    // destroyed after it.
    ShellWindow window;
    Game game{host, window};
    TempFolder folder;
    std::string path = folder.File("Tolvi! Jigsaw.rcrd");
};

TEST(RecordPoints, TimePerPieceScaledBy2500Truncating) {
    // The product comes before the division: 1 second for 3 pieces is 2500 / 3 = 833, where
    // dividing first would give 0. 300 seconds for 49 pieces is 750000 / 49, cut from 15306.1 to
    // 15306.
    const struct {
        std::uint32_t seconds, pieces, points;
    } cases[] = {
        {100, 4, 62500},
        {300, 49, 15306},
        {312, 49, 15918},
        {0, 9, 0},
        {1, 3, 833},
        {2000000, 1, 2000000u * 2500u},  // the product wraps in 32 bits, as the table always counted it
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordPoints(c.seconds, c.pieces), c.points) << c.seconds << " / " << c.pieces;
}

TEST(RecordTexts, FinishTimeIsPaddedAndFitsItsField) {
    // The time is given from year down to second, but the text starts with the day. Numbers below
    // ten are padded with a space, not a zero.
    EXPECT_EQ(FinishedAtText({2026, 12, 18, 12, 0, 0}), "18.12.2026 12: 0: 0) ");
    EXPECT_EQ(FinishedAtText({2027, 1, 2, 9, 5, 3}), " 2. 1.2027  9: 5: 3) ");
    // Six numbers of 11 characters each are far longer than the field. The text is cut to 39
    // bytes, which leaves one of the 40 for the terminating zero.
    EXPECT_EQ(FinishedAtText({-2147483647, -2147483647, -2147483647, -2147483647, -2147483647, -2147483647}).size(),
              39u);
}

TEST(RecordTexts, TopTenLinesInBothLanguages) {
    RecordEntry entry;
    entry.pieces = 49;
    std::strcpy(entry.finishedAt, "18.12.2026 12: 0: 0) ");
    std::strcpy(entry.playerName, "Ann");
    // The times sit on both sides of each change of form: 60 seconds is still "60 sec" and 61
    // becomes " 1 min  1 sec"; 3600 is still "60 min  0 sec" and 3601 is the first with an hour.
    const struct {
        std::uint32_t seconds;
        int rank;
        const char* english;
        const char* russian;
    } cases[] = {
        {312, 1, " 1.   15918 points ( 5 min 12 sec -   49 pies  18.12.2026 12: 0: 0) Ann",
         " 1.   15918 пунктов ( 5 мин 12 сек -   49 части  18.12.2026 12: 0: 0) Ann"},
        {60, 2, " 2.    3061 points (60 sec -   49 pies  18.12.2026 12: 0: 0) Ann",
         " 2.    3061 пунктов (60 сек -   49 части  18.12.2026 12: 0: 0) Ann"},
        {61, 3, " 3.    3112 points ( 1 min  1 sec -   49 pies  18.12.2026 12: 0: 0) Ann",
         " 3.    3112 пунктов ( 1 мин  1 сек -   49 части  18.12.2026 12: 0: 0) Ann"},
        {3600, 10, "10.  183673 points (60 min  0 sec -   49 pies  18.12.2026 12: 0: 0) Ann",
         "10.  183673 пунктов (60 мин  0 сек -   49 части  18.12.2026 12: 0: 0) Ann"},
        {3601, 4, " 4.  183724 points ( 1 hour  0 min  1 sec -   49 pies  18.12.2026 12: 0: 0) Ann",
         " 4.  183724 пунктов ( 1 ч  0 мин  1 сек -   49 части  18.12.2026 12: 0: 0) Ann"},
    };
    for (const auto& c : cases) {
        entry.seconds = c.seconds;
        // The line prints the points stored in the entry, so they are set again whenever the
        // seconds change: 61 * 2500 / 49 gives 3112.
        entry.points = RecordPoints(c.seconds, 49);
        EXPECT_EQ(TopTenLine(entry, c.rank, LanguageEnglish), c.english);
        EXPECT_EQ(TopTenLine(entry, c.rank, LanguageRussian), c.russian);
    }
}

TEST(RecordTexts, NamesThatAreNotUtf8AreShownAsCp1251) {
    // Text that is valid UTF-8 is shown as stored; otherwise its bytes are read as CP1251. The
    // validity test has to be strict: a lenient one would accept the last two cases instead of
    // turning them into letters.
    const struct {
        std::string stored, shown;
    } cases[] = {
        {"Ann", "Ann"},
        {"Иван", "Иван"},
        {"\xC8\xE2\xE0\xED", "Иван"},  // CP1251 bytes of a file from another system
        {"Ann \xB9 1", "Ann № 1"},
        {"\x98", "\xEF\xBF\xBD"},  // a byte CP1251 leaves undefined
        {"\xC0\x80", "АЂ"},  // an overlong form is not UTF-8
        {"\xED\xA0\x80", "н\u00A0Ђ"},  // nor is a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText(c.stored), c.shown) << c.stored;
        // Holds even for the undefined byte, which becomes the replacement character U+FFFD.
        EXPECT_TRUE(IsUtf8(DisplayText(c.stored)));
    }
}

TEST(RecordTexts, NamesAreCutOnACharacterBoundary) {
    const std::string cyrillic = "ЖЖЖ";  // two bytes each
    // The limit counts bytes, not letters. With 5 bytes the third letter would lose its second
    // half, so it is dropped whole; with 1 byte not even the first fits.
    EXPECT_EQ(FitUtf8(cyrillic, 6), cyrillic);
    EXPECT_EQ(FitUtf8(cyrillic, 5), "ЖЖ");
    EXPECT_EQ(FitUtf8(cyrillic, 1), "");
    EXPECT_EQ(FitUtf8("abc", 2), "ab");
}

TEST_F(RecordsTest, TheFirstTenResultsAllEnterWhateverTheirPoints) {
    // Unsorted, with 7 twice. While a slot is free the points are not compared with those in the
    // table, so even 1700000 gets in.
    const std::vector<std::uint32_t> points = {90000, 10, 500000, 7, 7, 123456, 1, 1700000, 42, 3000};
    for (std::uint32_t p : points)
        Offer(p, std::string("p").append(std::to_string(p)));
    ASSERT_EQ(game.recordTable.count, 10);
    // Fewer points are better, so the table ascends; equal neighbours, such as the two sevens, are
    // allowed.
    for (int i = 0; i + 1 < 10; ++i)
        EXPECT_LE(game.recordTable.entries[i].points, game.recordTable.entries[i + 1].points);
    EXPECT_EQ(host.nameEntries.size(), 10u);
    EXPECT_EQ(Names().front(), "p1");
    EXPECT_EQ(Names().back(), "p1700000");
}

TEST_F(RecordsTest, PlacementInAFullTable) {
    const std::vector<std::uint32_t> full = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 20000};
    // In a full table a result enters when its points are no higher than the last entry's, and
    // that entry drops out. 20000 ties with the last and replaces it, 20001 stays out, and 5000
    // goes ahead of the older 5000 while p20000 is lost.
    const struct {
        std::uint32_t points;
        bool enters;
        std::vector<std::string> names;
    } cases[] = {
        {20000, true, {"p1000", "p2000", "p3000", "p4000", "p5000", "p6000", "p7000", "p8000", "p9000", "new"}},
        {20001, false, {"p1000", "p2000", "p3000", "p4000", "p5000", "p6000", "p7000", "p8000", "p9000", "p20000"}},
        {5000, true, {"p1000", "p2000", "p3000", "p4000", "new", "p5000", "p6000", "p7000", "p8000", "p9000"}},
        {0, true, {"new", "p1000", "p2000", "p3000", "p4000", "p5000", "p6000", "p7000", "p8000", "p9000"}},
    };
    for (const auto& c : cases) {
        FillTable(full);
        // Puts a known file in place, so that a refused result can be shown to leave it untouched.
        ASSERT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
        const Bytes before = ReadBytes(path);
        host.nameEntries.clear();
        // The refused 20001 never used its queued answer; left there, it would be taken by the
        // next case.
        host.nameAnswers.clear();
        Offer(c.points, "new");
        EXPECT_EQ(Names(), c.names) << c.points;
        // The player is asked for a name only when the result gets a place.
        EXPECT_EQ(host.nameEntries.size(), c.enters ? 1u : 0u) << c.points;
        if (!c.enters) {
            EXPECT_EQ(ReadBytes(path), before);
        }
    }
}

TEST_F(RecordsTest, TheExchangeSortMayReorderEqualScores) {
    FillTable({5000, 5000});
    std::strcpy(game.recordTable.entries[0].playerName, "older");
    std::strcpy(game.recordTable.entries[1].playerName, "newer");
    Offer(3000, "best");
    // This is the order one exchange of the first and third slots gives: "best" comes to the front
    // and "older" goes to the back. An insertion would have kept "older" ahead of "newer", so the
    // order of equal scores must not be relied on.
    EXPECT_EQ(Names(), (std::vector<std::string>{"best", "newer", "older"}));
}

TEST_F(RecordsTest, AnEnteredResultIsSavedWithItsFinishTime) {
    // Fixed before the result is offered, because the finish time stored with it comes from the
    // host's clock.
    host.now = {2027, 3, 4, 5, 6, 7};
    host.nameAnswers.push_back({"Ann", DialogOk});
    RecordResult(game, WindowId::Main, 312, 49);
    const Bytes file = ReadBytes(path);
    ASSERT_EQ(file.size(), 3124u);
    RecordTable saved;
    // The checks read the bytes of the file, not the game's table, so they also prove that the
    // result was saved without a separate call.
    ReadRecordTable(file, saved);
    ASSERT_EQ(saved.count, 1);
    EXPECT_EQ(saved.entries[0].points, 15918u);
    EXPECT_EQ(saved.entries[0].seconds, 312u);
    EXPECT_EQ(saved.entries[0].pieces, 49u);
    EXPECT_EQ(saved.entries[0].PlayerName(), "Ann");
    EXPECT_EQ(saved.entries[0].FinishedAt(), " 4. 3.2027  5: 6: 7) ");
}

TEST_F(RecordsTest, NameEntryOffersTheLastNameAndEscapeStillStoresTheTypedOne) {
    host.nameAnswers.push_back({"Ann", DialogOk});
    host.nameAnswers.push_back({"Bob", DialogCancel});
    // With 4 pieces the three results score 62500, 125000 and 187500. They ascend, so the table
    // keeps the order in which they were offered.
    RecordResult(game, WindowId::Main, 100, 4);
    RecordResult(game, WindowId::PlayField, 200, 4);
    RecordResult(game, WindowId::Main, 300, 4);  // no answer left: Escape over the offered name
    ASSERT_EQ(host.nameEntries.size(), 3u);
    EXPECT_EQ(host.nameEntries[0].offered, "");
    EXPECT_EQ(host.nameEntries[1].offered, "Ann");
    EXPECT_EQ(host.nameEntries[2].offered, "Bob");
    EXPECT_EQ(host.nameEntries[0].title, "Enter you name");
    EXPECT_EQ(host.nameEntries[1].owner, WindowId::PlayField);
    // The second "Bob" is the offered name, kept although nothing was typed; leaving the entry by
    // Cancel does not discard the result.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Bob"}));
}

TEST_F(RecordsTest, ALongNameIsCutToItsFieldOnACharacterBoundary) {
    // The field holds 259 bytes and a terminating zero. These are 258 letters of one byte and one
    // of two, 260 in all, so the last letter is dropped whole and 258 bytes remain. The 300
    // letters below are simply cut to 259.
    Offer(10, std::string(258, 'a') + "Ж");  // the letter's second byte would be the 260th
    EXPECT_EQ(game.recordTable.entries[0].PlayerName(), std::string(258, 'a'));
    // The buffer keeps the name as cut, so the next entry offers what the table really holds.
    EXPECT_EQ(game.playerNameBuffer, std::string(258, 'a'));
    Offer(20, std::string(300, 'b'));
    EXPECT_EQ(game.recordTable.entries[1].PlayerName(), std::string(259, 'b'));
}

TEST_F(RecordsTest, AResultWithoutPiecesIsNotRanked) {
    // The points are divided by the number of pieces, so a result with none has no score; it is
    // turned away before the name is asked for.
    RecordResult(game, WindowId::Main, 100, 0);
    EXPECT_EQ(game.recordTable.count, 0);
    EXPECT_TRUE(host.nameEntries.empty());
}

TEST_F(RecordsTest, TopTenListsTheTableInTheInterfaceLanguage) {
    // An empty table still gives one line to show, the message that there are no records.
    FillTable({});
    ShowTopTen(game, WindowId::Main);
    // The language is changed between two showings of the same empty table: title, button and
    // lines all follow the language in force when the list is opened.
    UseRussianInterface(game);
    ShowTopTen(game, WindowId::Main);
    host.now = {2026, 12, 18, 12, 0, 0};
    host.nameAnswers.push_back({"Иван", DialogOk});
    RecordResult(game, WindowId::Main, 312, 49);
    ShowTopTen(game, WindowId::PlayField);
    ASSERT_EQ(host.topTens.size(), 3u);
    EXPECT_EQ(host.topTens[0].title, "Tolvi! Jigsaw Top 10");
    EXPECT_EQ(host.topTens[0].clearText, "Clear");
    EXPECT_EQ(host.topTens[0].lines, std::vector<std::string>{"Not record"});
    EXPECT_EQ(host.topTens[1].title, "Первая десятка");
    EXPECT_EQ(host.topTens[1].clearText, "Очистить");
    EXPECT_EQ(host.topTens[1].lines, std::vector<std::string>{"Нет записей"});
    EXPECT_EQ(host.topTens[2].owner, WindowId::PlayField);
    // One result gives one line; the nine unused slots are not listed.
    EXPECT_EQ(host.topTens[2].lines,
              std::vector<std::string>{" 1.   15918 пунктов ( 5 мин 12 сек -   49 части  18.12.2026 12: 0: 0) Иван"});
    EXPECT_EQ(host.nameEntries.back().title, "Ваше имя ?");
}

TEST_F(RecordsTest, ClearEmptiesTheListAndSavesACountOfZeroOverTheSameSlots) {
    FillTable({100, 200, 300});
    ASSERT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
    const Bytes before = ReadBytes(path);
    host.topTenPressClear = true;
    ShowTopTen(game, WindowId::Main);
    ASSERT_EQ(host.topTens.size(), 1u);
    EXPECT_EQ(host.topTens[0].lines.size(), 3u);
    // After Clear the open list is left blank; the message for an empty table is not put in.
    EXPECT_TRUE(host.topTens[0].linesAfterClear.empty());
    EXPECT_EQ(game.recordTable.count, 0);
    const Bytes after = ReadBytes(path);
    ASSERT_EQ(after.size(), 3124u);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 4), (Bytes{0, 0, 0, 0}));
    // Clear changes just the four bytes of the count. The old entries stay in the file and are
    // overwritten as new results take their slots.
    EXPECT_EQ(Bytes(after.begin() + 4, after.end()), Bytes(before.begin() + 4, before.end()));
    // The next result takes the first slot again.
    Offer(500, "next");
    EXPECT_EQ(Names(), std::vector<std::string>{"next"});
}

TEST_F(RecordsTest, ClearAsksFirstAndANoKeepsTheTableAndItsFile) {
    const struct {
        bool russian;
        bool yes;
        const char* question;
        const char* caption;
    } cases[] = {
        {false, false, "Clear the table? All its results will be lost for good.", "Tolvi! Jigsaw Top 10"},
        {false, true, "Clear the table? All its results will be lost for good.", "Tolvi! Jigsaw Top 10"},
        {true, false, "Очистить таблицу? Все результаты будут удалены безвозвратно.", "Первая десятка"},
        {true, true, "Очистить таблицу? Все результаты будут удалены безвозвратно.", "Первая десятка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.russian ? "Russian" : "English") + (c.yes ? ", yes" : ", no"));
        if (c.russian)
            UseRussianInterface(game);
        else
            UseEnglishInterface(game);
        // Filled and saved again in each case, because a yes in the case before emptied both the
        // table and its file.
        FillTable({100, 200, 300});
        ASSERT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
        const Bytes before = ReadBytes(path);
        host.questions.clear();
        host.topTens.clear();
        // What the fake host answers to the question, so it has to be set before the list is
        // opened with Clear pressed.
        host.answerYes = c.yes;
        host.topTenPressClear = true;
        ShowTopTen(game, WindowId::Main);
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0].text, c.question);
        EXPECT_EQ(host.questions[0].caption, c.caption);
        ASSERT_EQ(host.topTens.size(), 1u);
        EXPECT_EQ(host.topTens[0].linesAfterClear.size(), c.yes ? 0u : 3u);
        EXPECT_EQ(game.recordTable.count, c.yes ? 0 : 3);
        const Bytes after = ReadBytes(path);
        ASSERT_EQ(after.size(), 3124u);
        // A no leaves the file the same byte for byte; a yes changes it, as the count goes from 3
        // to 0.
        EXPECT_EQ(after == before, !c.yes);
    }
    // An empty table has nothing to lose: Clear asks nothing.
    host.questions.clear();
    // The last case answered yes, so the table is empty here, and topTenPressClear is still set:
    // Clear is pressed again, this time with nothing to confirm.
    host.answerYes = false;
    ShowTopTen(game, WindowId::Main);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(game.recordTable.count, 0);
}

TEST_F(RecordsTest, ToolbarCommandTenShowsTheTopTenOverThePlayField) {
    FillTable({100, 200});
    // Goes through the command handler instead of calling ShowTopTen directly, which shows that
    // the command names the play field as the owner.
    Command(game, TopTenCommand);
    ASSERT_EQ(host.topTens.size(), 1u);
    EXPECT_EQ(host.topTens[0].owner, WindowId::PlayField);
    EXPECT_EQ(host.topTens[0].lines.size(), 2u);
}

// Start-up reads the table from the player's data folder the host names.
TEST_F(RecordsTest, StartUpLoadsTheTableFromTheDataFolder) {
    host.codePage1251 = false;
    // The table is saved where Init will look for it. The folder has to be created first, because
    // SaveRecords fails in one that does not exist.
    game.userDirectory = host.folders.userData;
    std::filesystem::create_directories(game.userDirectory);
    FillTable({100, 200, 300});
    ASSERT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
    // Emptied before start-up, so that a count of 3 can only come from the file.
    game.recordTable = RecordTable{};
    ASSERT_TRUE(Init(game));
    EXPECT_EQ(game.recordTable.count, 3);
    EXPECT_EQ(RecordFilePath(game.userDirectory), host.folders.userData + "Tolvi! Jigsaw.rcrd");
}

}  // namespace

namespace {

// A table that cannot be written is said so in the interface language; the results stay for the run.
TEST_F(RecordsTest, ATableThatCannotBeWrittenIsToldAndKeptInMemory) {
    struct Case {
        const char* name;
        bool russian;
        bool clear;  // Clear in the Top 10 instead of a new result
        const char* text;
    };
    const Case cases[] = {
        {"result, English", false, false, "The results could not be saved:\n"},
        {"result, Russian", true, false, "Не удалось сохранить результаты:\n"},
        {"clear, English", false, true, "The results could not be saved:\n"},
        {"clear, Russian", true, true, "Не удалось сохранить результаты:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.userDirectory = folder.Path();
        FillTable({100, 200});
        // Saved while the folder is still the good one. The switch to a missing folder further
        // down makes the next save fail and leaves this file to be compared.
        ASSERT_TRUE(SaveRecords(game.recordTable, game.userDirectory));
        host.messageBoxes.clear();
        host.topTens.clear();
        c.russian ? UseRussianInterface(game) : UseEnglishInterface(game);
        game.userDirectory = folder.Path() + "missing/";
        if (c.clear) {
            host.topTenPressClear = true;
            ShowTopTen(game, WindowId::Main);
            // Released again, or the ShowTopTen at the end of the case would press Clear a second
            // time.
            host.topTenPressClear = false;
        } else {
            Offer(150, "kept");
        }
        ASSERT_EQ(host.messageBoxes.size(), 1u);
        // The message ends with the full path of the file that could not be written, in the
        // missing folder.
        EXPECT_EQ(host.messageBoxes[0].text, c.text + RecordFilePath(game.userDirectory));
        EXPECT_EQ(host.messageBoxes[0].caption, "Tolvi! Jigsaw");
        // The failed save does not undo the change: 150 points stay between 100 and 200, and a
        // cleared table stays empty.
        EXPECT_EQ(Names(), c.clear ? std::vector<std::string>{} : (std::vector<std::string>{"p100", "kept", "p200"}));
        // The old file is as it was, and the Top 10 of this run shows the table held.
        EXPECT_EQ(ReadBytes(path).size(), RecordTableSize);
        ShowTopTen(game, WindowId::Main);
        // The cleared table shows 1 line, not 0, because the message for an empty table takes its
        // place.
        EXPECT_EQ(host.topTens.back().lines.size(), c.clear ? 1u : 3u);
    }
    // A table that is written says nothing.
    game.userDirectory = folder.Path();
    host.messageBoxes.clear();
    Offer(120, "saved");
    EXPECT_TRUE(host.messageBoxes.empty());
}

}  // namespace
