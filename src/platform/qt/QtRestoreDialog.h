// The "Restore Puzzles" dialog and the save-file chooser as Qt widgets.
#pragma once

#include <string>

class QWidget;

namespace tolvi {

class RestoreDialog;

// Runs the dialog modally over parent, bound to its logic, and returns once a command has closed it.
void ExecRestoreDialog(RestoreDialog& dialog, QWidget* parent);
// The save chooser for "pzq" files opened on path; true with the chosen path in path.
bool ExecSaveFileChooser(std::string& path, QWidget* parent);

}  // namespace tolvi
