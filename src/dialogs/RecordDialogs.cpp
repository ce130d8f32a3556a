// The name-entry and Top 10 dialogs' texts and commands.
#include "dialogs/RecordDialogs.h"

#include "core/Texts.h"
#include "platform/Host.h"
#include "play/RecordTable.h"
#include "play/RecordText.h"
#include "play/Records.h"
#include "shell/Globals.h"

namespace tolvi {

std::string NameEntryDialog::Title() const { return std::string(Text(TextId::NameEntryTitle, uiLanguage)); }

const std::string& NameEntryDialog::OfferedName() const { return playerNameBuffer; }

bool NameEntryDialog::Command(int id, std::string_view editText) {
    if (id != DialogOk && id != DialogCancel)
        return false;
    playerNameBuffer = std::string(FitUtf8(editText, MaxNameBytes));
    return true;
}

std::string TopTenDialog::Title() const { return std::string(Text(TextId::TopTenTitle, uiLanguage)); }

std::string TopTenDialog::ClearText() const { return std::string(Text(TextId::TopTenClear, uiLanguage)); }

std::string TopTenDialog::ClearQuestion() const { return std::string(Text(TextId::TopTenClearQuestion, uiLanguage)); }

void TopTenDialog::Open() {
    lines.clear();
    if (recordTable.count == 0) {
        lines.emplace_back(Text(TextId::NoRecords, uiLanguage));
        return;
    }
    for (int i = 0; i < recordTable.count; ++i)
        lines.push_back(TopTenLine(recordTable.entries[i], i + 1, uiLanguage));
}

bool TopTenDialog::Command(int id) {
    switch (id) {
    case ClearId:
        // The whole table goes at once and is saved over the file: only a Yes lets results go.
        if (recordTable.count > 0 && !TheHost().Ask(ClearQuestion(), Title()))
            return false;
        lines.clear();
        recordTable.count = 0;  // the slots are saved as they are
        StoreRecords();
        return false;
    case DialogOk:
    case DialogCancel: lines.clear(); return true;
    default: return false;
    }
}

}  // namespace tolvi
