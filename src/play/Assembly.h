// Automatic assembly: its toolbar state, the flight to a neighbour, and ending it early.
#pragma once

namespace tolvi {

class Host;

class Piece;
struct Game;

// enable 0 disables the file, help and play buttons and shows "stop assemble" instead of "automatic
// assemble puzzle"; enable 1 undoes it.
void SetToolbarBusy(Host& host, bool enable);
// Ends a flight and automatic assembly without a join, as when their pieces are about to go; the
// toolbar comes back if assembly had made it busy.
void CancelAssembly(Game& game);
// Raises a group holding a grid neighbour of the top group, turns it to match and sends it flying to
// its place against it. Returns that group, or null when there is none.
Piece* JoinNeighbour(Game& game);

}  // namespace tolvi
