// The player's settings kept from one run to the next in the host's settings store.
#pragma once

namespace tolvi {

struct Game;

// The interface language the player chose in an earlier run wins over the start-up rule, where the
// language switch exists to undo it. Run after that rule, before the toolbars are made.
void RecallLanguage(Game& game);
// Puts back on the first puzzle what the player set in an earlier run: play-field and picture size,
// background, sound and animation switches, magnifier, the choosers' and the browser's folders, the
// player's name and the new-puzzle dialog's values. A value the store lacks, or holds out of its range,
// leaves that setting as the game started.
void RecallSettings(Game& game);
// Writes every setting to the store and makes them last, at the stop and when the desktop session
// ends; nothing when the game never got as far as RecallSettings (a failed start keeps what the store
// had).
void RememberSettings(Game& game);
// The player has switched the interface language: from now on the choice is remembered.
void LanguageChosen(Game& game);

}  // namespace tolvi
