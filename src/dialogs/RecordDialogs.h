// What the name-entry and Top 10 dialogs do, without widgets: their texts, their state and their
// commands. The host shows widgets bound to these objects (Host::RunNameEntry, Host::RunTopTen).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvi {

struct Game;

// Command ids of the dialogs' controls, as Enter, Escape and the close box send them.
constexpr int DialogOk = 1;
constexpr int DialogCancel = 2;

// One edit line, no buttons; Enter, Escape and closing all keep what was typed.
class NameEntryDialog {
public:
    explicit NameEntryDialog(Game& asking) : game(asking) {}

    static constexpr int EditId = 1065;
    static constexpr std::size_t MaxNameBytes = 259;  // the record's 260-byte field with its terminator

    std::string Title() const;
    // What the edit line shows on opening: the name typed last in this run (UTF-8).
    const std::string& OfferedName() const;
    // DialogOk or DialogCancel: stores the edit line's text (cut to MaxNameBytes on a character
    // boundary) as the name typed last; returns true, the dialog closes. Other ids are ignored.
    bool Command(int id, std::string_view editText);

private:
    Game& game;
};

// The table as a list of lines (no selection) and a Clear button.
class TopTenDialog {
public:
    explicit TopTenDialog(Game& shown) : game(shown) {}

    static constexpr int ListId = 1066;
    static constexpr int ClearId = 1067;

    std::string Title() const;
    std::string ClearText() const;
    // What Clear asks before it empties the table.
    std::string ClearQuestion() const;
    // Fills the list from the game's recordTable: one line per entry, or the single line of an empty table.
    void Open();
    // The list as it stands, UTF-8.
    const std::vector<std::string>& Lines() const { return lines; }
    // ClearId asks the player first (Host::Ask) when the table holds results; on Yes, or with no results
    // to lose, it empties the list and the table (saved at once).
    // Either way the dialog stays open. DialogOk and DialogCancel empty the list and return true: the
    // dialog closes.
    bool Command(int id);

private:
    Game& game;
    std::vector<std::string> lines;
};

}  // namespace tolvi
