// The shell's side of a game's window: the dialogs play asks for, run over the game's windows.
#pragma once

#include "play/GameWindow.h"

namespace tolvi {

// Holds nothing of its own: one serves every game.
class ShellWindow final : public GameWindow {
public:
    void AskPlayerName(Game& game, WindowId owner) const override;
    void ShowTopTen(Game& game, WindowId owner) const override;
};

}  // namespace tolvi
