// The toolbar commands, their tooltips and the interface language.
#pragma once

#include <cstdint>

#include "platform/Commands.h"
#include "platform/Messages.h"

namespace tolvi {

class Host;

struct Game;

// Runs the command of a toolbar button (the low word of a command message's wParam).
void Command(Game& game, int id);
// Gives the main window the key combinations of the commands.
void SetShortcuts(Host& host);
// The keys of a command's shortcut ("Ctrl+O"), or null when it has none.
const char* ShortcutKeys(int command);
// Answers a tooltip request with the text of its button in the current language, followed by its
// shortcut's keys in brackets when it has one.
void Tooltip(Game& game, TooltipRequest& request);
// The tooltip text of a command in a language, or null when the command has none.
const char* TooltipText(int id, std::uint32_t language);

// Switch the interface language: dialog templates and texts shown from now on.
void UseRussianInterface(Game& game);
void UseEnglishInterface(Game& game);

}  // namespace tolvi
