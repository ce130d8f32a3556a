// What play needs of the window around the play field: the ids of its toolbars, and the dialogs, which
// live in later layers and are run for play through the GameWindow the shell gives a game.
#pragma once

#include "platform/Commands.h"  // the toolbars' control ids
#include "platform/Messages.h"

namespace tolvi {

struct Game;

// The dialogs play opens, for the game it hands them. The shell gives each game one (Game::window)
// before the game is played; the toolbars, their buttons and texts are reached through the Host
// directly, by their ids.
class GameWindow {
public:
    // Asks for the player's name in a modal dialog over owner, offering the game's playerNameBuffer;
    // what was typed is left in playerNameBuffer.
    virtual void AskPlayerName(Game& game, WindowId owner) const = 0;
    // The modal Top 10 dialog of the game's table over owner.
    virtual void ShowTopTen(Game& game, WindowId owner) const = 0;

protected:
    ~GameWindow() = default;  // a game only points to its window, which lives longer than the game
};

}  // namespace tolvi
