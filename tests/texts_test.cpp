// The text table: every text in every language, a column more for a language more, formats that agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Texts.h"

using namespace tolvi;

namespace {

constexpr std::uint32_t LanguageTest = 0x74657374;  // 'test'

// The game's table with one more column whose every text names its id.
struct WithTestColumn {
    // The third column is filled from these strings, so they are kept in the same object as the
    // table and live as long as it does.
    std::vector<std::string> names;
    TextTable<3> table{};

    WithTestColumn() {
        const TextTable<2>& game = GameTexts();
        table.languages = {game.languages[0], game.languages[1], LanguageTest};
        names.reserve(TextCount);
        for (std::size_t i = 0; i < TextCount; ++i)
            names.push_back("T:" + std::to_string(i));
        // A second loop, so that every name is in place before a row takes one; no later push_back
        // can then move a string that a row was built from.
        for (std::size_t i = 0; i < TextCount; ++i)
            table.rows[i] = {game.rows[i][0], game.rows[i][1], names[i]};
    }
};

// The loops count rows from 0 to TextCount - 1 and take the row number as the id; the cast itself
// checks no range.
TextId IdAt(std::size_t i) { return static_cast<TextId>(i); }

// The printf conversions and "%s" places of a text, in order.
std::string Conversions(std::string_view text) {
    // Each find is written with a comma after it, so "%5d of %s" gives "%5d,%s,". Digits are the
    // only characters skipped before the letter, and a lone '%' at the end gives "%,", since
    // substr stops at the text's end.
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && std::string_view("0123456789").find(text[end]) != std::string_view::npos)
            ++end;
        found += std::string(text.substr(i, end + 1 - i)) + ",";
        // Going on from the conversion's last character keeps the second '%' of "%%" from being
        // taken for the start of another conversion.
        i = end;
    }
    return found;
}

}  // namespace

TEST(Texts, AThirdColumnIsReadForItsLanguageAndLeavesTheOthersAlone) {
    const WithTestColumn test;
    for (std::size_t i = 0; i < TextCount; ++i) {
        const TextId id = IdAt(i);
        EXPECT_EQ(test.table.Find(id, LanguageTest), "T:" + std::to_string(i));
        EXPECT_EQ(test.table.Find(id, LanguageEnglish), Text(id, LanguageEnglish)) << "text " << i;
        EXPECT_EQ(test.table.Find(id, LanguageRussian), Text(id, LanguageRussian)) << "text " << i;
    }
}

TEST(Texts, ALanguageWithoutAColumnReadsEnglish) {
    for (std::size_t i = 0; i < TextCount; ++i)
        EXPECT_EQ(Text(IdAt(i), LanguageTest), Text(IdAt(i), LanguageEnglish)) << "text " << i;
    EXPECT_EQ(Text(TextId::NoRecords, LanguageRussian), "Нет записей");
    EXPECT_EQ(Text(TextId::NoRecords, LanguageEnglish), "Not record");
}

TEST(Texts, EveryTextIsThereInEveryLanguageEndedForPrintf) {
    for (const std::uint32_t language : GameTexts().languages)
        for (std::size_t i = 0; i < TextCount; ++i) {
            const std::string_view text = Text(IdAt(i), language);
            EXPECT_FALSE(text.empty()) << "text " << i << " of language " << std::hex << language;
            // This reads one character past the view. A string_view promises no terminator there,
            // yet a text handed to printf as a plain pointer needs one.
            EXPECT_EQ(text.data()[text.size()], '\0') << "text " << i;
        }
}

// A translation that drops or swaps a value would print garbage or a wrong number.
TEST(Texts, EveryLanguageTakesTheSameValuesInTheSameOrder) {
    for (std::size_t i = 0; i < TextCount; ++i)
        EXPECT_EQ(Conversions(Text(IdAt(i), LanguageRussian)), Conversions(Text(IdAt(i), LanguageEnglish)))
            << "text " << i;
}

TEST(Texts, ValuesFillThePlacesInOrderAndAreNotReadAsPlaces) {
    EXPECT_EQ(TextWith(TextId::Progress, LanguageEnglish, {"3", "80"}), "Joined 3 / 80");
    EXPECT_EQ(TextWith(TextId::Progress, LanguageRussian, {"3", "80"}), "Собрано 3 / 80");
    // The "%s" inside the value must come out as it went in: a search that went over inserted
    // values again would take it for another place.
    EXPECT_EQ(TextWith(TextId::WhereIsPicture, LanguageEnglish, {"100%s.jpg"}), "Where is the picture 100%s.jpg?");
    EXPECT_EQ(TextWith(TextId::Progress, LanguageEnglish, {"3"}), "Joined 3 / %s");  // a missing value stays a place
}

TEST(Texts, PieceWordsFollowTheCountsPluralForm) {
    struct Case {
        int count;
        TextId form;
    };
    // The last digit picks the form: 1 is One, 2 to 4 are Few, the rest Many. 11 to 14 are Many
    // whatever their last digit, and so is 112, whose last two digits are 12.
    const Case cases[] = {{1, TextId::PiecesOne},   {21, TextId::PiecesOne},   {101, TextId::PiecesOne},
                          {2, TextId::PiecesFew},   {4, TextId::PiecesFew},    {34, TextId::PiecesFew},
                          {0, TextId::PiecesMany},  {5, TextId::PiecesMany},   {11, TextId::PiecesMany},
                          {14, TextId::PiecesMany}, {112, TextId::PiecesMany}, {1000, TextId::PiecesMany}};
    for (const Case& c : cases)
        EXPECT_EQ(PluralOf(c.count), c.form) << c.count;
}
