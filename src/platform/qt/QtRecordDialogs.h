// The name-entry and Top 10 dialogs as Qt widgets bound to the game's dialog objects.
#pragma once

class QWidget;

namespace tolvi {

class NameEntryDialog;
class TopTenDialog;

// Each runs its dialog modally over parent and returns once it has closed.
void ExecNameEntry(NameEntryDialog& dialog, QWidget* parent);
void ExecTopTen(TopTenDialog& dialog, QWidget* parent);

}  // namespace tolvi
