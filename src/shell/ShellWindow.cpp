// The name-entry and Top 10 dialogs, shown through the host for the game that asks for them.
#include "shell/ShellWindow.h"

#include "play/Game.h"

#include "dialogs/RecordDialogs.h"
#include "platform/Host.h"

namespace tolvi {

void ShellWindow::AskPlayerName(Game& game, WindowId owner) const {
    NameEntryDialog dialog(game);
    game.host->RunNameEntry(dialog, owner);
}

void ShellWindow::ShowTopTen(Game& game, WindowId owner) const {
    TopTenDialog dialog(game);
    dialog.Open();
    game.host->RunTopTen(dialog, owner);
}

}  // namespace tolvi
