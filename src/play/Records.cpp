// Placing a result in the table, the exchange sort, and the Top 10 lines.
#include "play/Records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/Texts.h"
#include "play/Game.h"
#include "play/GameWindow.h"
#include "play/RecordText.h"

namespace tolvi {

namespace {

// Ranks a finished result, asks for the player's name and stores the table, and builds the texts
// of the Top 10 list. RecordResult picks a slot, fills it, runs the name dialog, sorts and saves,
// in that order. Fewer points rank higher, and the search for a slot in a full table relies on the
// order the sort left behind. StoreText and Format keep texts within their fixed buffers.
template <std::size_t N>
void StoreText(char (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

template <typename... Values>
std::string Format(const char* format, Values... values) {
    char text[128];
    // snprintf returns the length the full text would have had, so a result of 200 is cut to the
    // 127 characters the buffer really holds.
    const int length = std::snprintf(text, sizeof text, format, values...);
    return length < 0 ? std::string()
                      : std::string(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

}  // namespace

// 600 seconds for 100 pieces give 15000 points. pieces must not be zero, which RecordResult checks
// beforehand; the product wraps from 1717987 seconds on.
std::uint32_t RecordPoints(std::uint32_t seconds, std::uint32_t pieces) { return seconds * 2500u / pieces; }

std::string FinishedAtText(const LocalTime& time) {
    std::string text =
        Format("%2d.%2d.%4d %2d:%2d:%2d) ", time.day, time.month, time.year, time.hour, time.minute, time.second);
    if (text.size() >= sizeof RecordEntry::finishedAt)
        text.resize(sizeof RecordEntry::finishedAt - 1);
    return text;
}

std::string TopTenLine(const RecordEntry& entry, int rank, std::uint32_t language) {
    // The translated text serves as the printf format, so its placeholders must match the
    // arguments in number, order and type.
    const auto text = [language](TextId id) { return Text(id, language).data(); };
    const std::uint32_t s = entry.seconds;
    std::string line = Format(text(TextId::TopTenPoints), rank, entry.points);
    // 3725 seconds give 1, 2 and 5; exactly 3600 still take the minutes form, as 60 and 0.
    if (s > 3600)
        line += Format(text(TextId::TopTenHours), s / 3600, s % 3600 / 60, s % 60);
    else if (s > 60)
        line += Format(text(TextId::TopTenMinutes), s / 60, s % 60);
    else
        line += Format(text(TextId::TopTenSeconds), s);
    line += Format(text(TextId::TopTenPieces), entry.pieces);
    line += DisplayText(entry.FinishedAt());
    line += DisplayText(entry.PlayerName());
    return line;
}

void RecordResult(Game& game, WindowId owner, std::uint32_t seconds, std::uint32_t pieces) {
    if (pieces == 0)
        return;  // no score without pieces
    Host& host = *game.host;
    // Taken before the dialog, so the time spent typing a name does not shift it.
    const std::string finishedAt = FinishedAtText(host.Now());
    const std::uint32_t points = RecordPoints(seconds, pieces);

    RecordTable& table = game.recordTable;
    int k = table.count;
    if (table.count < RecordSlots) {
        table.entries[k] = RecordEntry{};
        ++table.count;
    } else {
        k = 0;
        while (k < RecordSlots && table.entries[k].points < points)
            ++k;
        if (k == RecordSlots)
            return;
        // Equal scores go before the older ones; the tenth entry drops out.
        for (int i = RecordSlots - 1; i > k; --i)
            table.entries[i] = table.entries[i - 1];
    }
    RecordEntry& entry = table.entries[k];
    entry.seconds = seconds;
    entry.pieces = pieces;
    entry.points = points;
    StoreText(entry.finishedAt, finishedAt);

    game.window->AskPlayerName(game, owner);
    // Has to come before the sort, which may swap another result into the slot that entry refers
    // to.
    StoreText(entry.playerName, game.playerNameBuffer);

    // Equal scores are not swapped with each other, but a better one moving up can reverse them:
    // 200a, 200b, 100 becomes 100, 200b, 200a.
    for (int i = 0; i < table.count - 1; ++i)
        for (int j = i + 1; j < table.count; ++j)
            if (table.entries[i].points > table.entries[j].points)
                std::swap(table.entries[i], table.entries[j]);
    StoreRecords(game);
}

// Each save writes the whole table, so a later successful one also includes a result that failed
// to be stored here.
void StoreRecords(const Game& game) {
    if (SaveRecords(game.recordTable, game.userDirectory))
        return;
    const std::string path = RecordFilePath(game.userDirectory);
    game.host->MessageBox(TextWith(TextId::ResultsNotSaved, game.uiLanguage, {path}),
                         Text(TextId::GameCaption, game.uiLanguage), true);
}

void ShowTopTen(Game& game, WindowId owner) { game.window->ShowTopTen(game, owner); }

}  // namespace tolvi
