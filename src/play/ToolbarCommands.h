// The game's own toolbar commands, which the play enables and checks as its state changes.
#pragma once

namespace tolvi {

// The game's own commands: ids apart from those of the other buttons.
constexpr int NewPuzzleCommand = 50;
constexpr int EdgesCommand = 51;  // the edge filter, as key E

}  // namespace tolvi
