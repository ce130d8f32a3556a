// The program's life: the entry point with the language choice, start-up, the window procedure shared
// by the main window and the play field, and the orderly stop.
#pragma once

#include <cstdint>

#include "platform/Messages.h"

// The entry point: runs on the host set with SetHost; returns the exit code (0 when start-up fails).
int GameMain();
// Start-up: the windows, the display, the picture and shadow images, the timer and the toolbars.
bool Init();
// The orderly stop, run when the main window is destroyed.
void Shutdown();
// What the message loop does with each message: remembers the mouse position, then dispatches.
LParam DispatchMessage(WindowId window, std::uint32_t message, WParam wParam, LParam lParam);
// The window procedure of both windows.
LParam WindowProcedure(WindowId window, std::uint32_t message, WParam wParam, LParam lParam);
// Fills programDirectory from the executable's path; empty when it cannot be found.
void DetermineProgramDirectory();

constexpr int FrameTimerMs = 66;
