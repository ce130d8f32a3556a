// The game the tests share, with the shell's window for its dialogs.
#include "platform/fake/SharedGame.h"
#include "shell/ShellWindow.h"

namespace tolvi {

namespace {

const ShellWindow shellWindow;  // before the game, which points to it from the start

}  // namespace

Game theGame(shellWindow);

void SetHost(Host* host) { theGame.host = host; }
Host& TheHost() { return *theGame.host; }

}  // namespace tolvi
