// The name-entry and Top 10 dialogs' texts and commands.
#include "dialogs/RecordDialogs.h"

#include "core/Texts.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/RecordText.h"
#include "play/Records.h"

namespace tolvi {

std::string NameEntryDialog::Title() const { return std::string(Text(TextId::NameEntryTitle, game.uiLanguage)); }

const std::string& NameEntryDialog::OfferedName() const { return game.playerNameBuffer; }

bool NameEntryDialog::Command(int id, std::string_view editText) {
    if (id != DialogOk && id != DialogCancel)
        return false;
    game.playerNameBuffer = std::string(FitUtf8(editText, MaxNameBytes));
    return true;
}

std::string TopTenDialog::Title() const { return std::string(Text(TextId::TopTenTitle, game.uiLanguage)); }

std::string TopTenDialog::ClearText() const { return std::string(Text(TextId::TopTenClear, game.uiLanguage)); }

std::string TopTenDialog::ClearQuestion() const {
    return std::string(Text(TextId::TopTenClearQuestion, game.uiLanguage));
}

void TopTenDialog::Open() {
    lines.clear();
    if (game.recordTable.count == 0) {
        lines.emplace_back(Text(TextId::NoRecords, game.uiLanguage));
        return;
    }
    for (int i = 0; i < game.recordTable.count; ++i)
        lines.push_back(TopTenLine(game.recordTable.entries[i], i + 1, game.uiLanguage));
}

bool TopTenDialog::Command(int id) {
    switch (id) {
    case ClearId:
        // The whole table goes at once and is saved over the file: only a Yes lets results go.
        if (game.recordTable.count > 0 && !game.host->Ask(ClearQuestion(), Title()))
            return false;
        lines.clear();
        game.recordTable.count = 0;  // the slots are saved as they are
        StoreRecords(game);
        return false;
    case DialogOk:
    case DialogCancel: lines.clear(); return true;
    default: return false;
    }
}

}  // namespace tolvi
