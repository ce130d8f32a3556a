// The name-entry and Top 10 dialogs' texts and commands.
#include "dialogs/RecordDialogs.h"

#include "platform/Host.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/RecordText.h"
#include "play/Records.h"

namespace tolvi {

namespace {

constexpr std::uint32_t NameEntryRussian = 184;
constexpr std::uint32_t TopTenRussian = 186;

}  // namespace

std::string NameEntryDialog::Title() const {
    return game.dialogIds[2] == NameEntryRussian ? "Ваше имя ?" : "Enter you name";
}

const std::string& NameEntryDialog::OfferedName() const { return game.playerNameBuffer; }

bool NameEntryDialog::Command(int id, std::string_view editText) {
    if (id != DialogOk && id != DialogCancel)
        return false;
    game.playerNameBuffer = std::string(FitUtf8(editText, MaxNameBytes));
    return true;
}

std::string TopTenDialog::Title() const {
    return game.dialogIds[4] == TopTenRussian ? "Первая десятка" : "Tolvi! Jigsaw Top 10";
}

std::string TopTenDialog::ClearText() const { return game.dialogIds[4] == TopTenRussian ? "Очистить" : "Clear"; }

std::string TopTenDialog::ClearQuestion() const {
    return game.dialogIds[4] == TopTenRussian ? "Очистить таблицу? Все результаты будут удалены безвозвратно."
                                              : "Clear the table? All its results will be lost for good.";
}

void TopTenDialog::Open() {
    lines.clear();
    if (game.recordTable.count == 0) {
        lines.push_back(game.uiLanguage == LanguageRussian ? "Нет записей" : "Not record");
        return;
    }
    for (int i = 0; i < game.recordTable.count; ++i)
        lines.push_back(TopTenLine(game.recordTable.entries[i], i + 1, game.uiLanguage));
}

bool TopTenDialog::Command(int id) {
    switch (id) {
    case ClearId:
        // The whole table goes at once and is saved over the file: only a Yes lets results go.
        if (game.recordTable.count > 0 && !TheHost().Ask(ClearQuestion(), Title()))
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
