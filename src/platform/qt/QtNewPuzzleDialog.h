// The new-puzzle dialog as Qt widgets bound to the game's dialog object.
#pragma once

class QWidget;

namespace tolvi {

class NewPuzzleDialog;

// Runs the dialog modally over parent and returns once it has closed.
void ExecNewPuzzle(NewPuzzleDialog& dialog, QWidget* parent);

}  // namespace tolvi
