// Joining the top group to a neighbour it has been brought against, and raising a group to the top.
#pragma once

namespace tolvi {

struct Game;

// Joins the top group to the first group below it that lies within joinTolerance pixels of its place
// against it on both axes, turned alike, and holds one of its grid neighbours: the top group snaps,
// the other joins its chain.
void JoinCheck(Game& game);
// Moves groupOrder[index].get() to the top; the groups above it each go one place down.
void RaiseGroup(Game& game, int index);

}  // namespace tolvi
