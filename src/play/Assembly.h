// Automatic assembly: its toolbar state, and ending it early.
#pragma once

namespace tolvi {

// enable 0 disables the file, help and play buttons and shows "stop assemble" instead of "automatic
// assemble puzzle"; enable 1 undoes it.
void SetToolbarBusy(int enable);
// Ends a flight and automatic assembly without a join, as when their pieces are about to go; the
// toolbar comes back if assembly had made it busy.
void CancelAssembly();

}  // namespace tolvi
