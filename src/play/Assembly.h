// Automatic assembly's toolbar state.
#pragma once

// enable 0 disables the file, help and play buttons and shows "stop assemble" instead of "automatic
// assemble puzzle"; enable 1 undoes it.
void SetToolbarBusy(int enable);
