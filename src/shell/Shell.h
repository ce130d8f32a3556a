// The program's life: the entry point with the language choice, start-up, the window procedure shared
// by the main window and the play field, and the orderly stop.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Messages.h"

namespace tolvi {

struct Game;

// The entry point: runs the game on its host; returns the exit code (0 when start-up
// fails). startFile is the file named on the command line, if any (see Init).
int GameMain(Game& game, std::string_view startFile = {});
// The interface language a start begins with: Russian where the desktop has its code page. Start-up
// may still recall the player's own choice.
void ChooseStartLanguage(Game& game);
// The handler the host is given for the game: DispatchMessage on it.
MessageHandler HandlerFor(Game& game);
// Start-up: the windows, the display, the picture and shadow images, the timer and the toolbars. With
// a startFile the first puzzle is a new puzzle of that picture with the default settings instead of the
// built-in one (whose files are written all the same; a picture that cannot be opened is named in a
// message and the built-in puzzle starts), or, for a saved puzzle (".pzq"), the built-in puzzle
// restored over from that file. Without a startFile the puzzle the last run kept is resumed, if any.
bool Init(Game& game, std::string_view startFile = {});
// The orderly stop, run when the main window is destroyed: it keeps the running puzzle first.
void Shutdown(Game& game);
// What the message loop does with each message: remembers the mouse position, then dispatches.
LParam DispatchMessage(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam);
// The window procedure of both windows.
LParam WindowProcedure(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam);

constexpr int FrameTimerMs = 66;

}  // namespace tolvi
