// The program's one game while its code still reaches it by the old global names, and its window.
#include "shell/Globals.h"
#include "shell/ShellWindow.h"

namespace tolvi {

namespace {

const ShellWindow shellWindow;  // before the game, which points to it from the start

}  // namespace

Game theGame(shellWindow);

}  // namespace tolvi
