// The play's handler as the puzzle's view handler: the puzzle's message pointer reaches the play of the
// program's one game.
#include "play/PlayHandler.h"
#include "puzzle/Puzzle.h"
#include "shell/Globals.h"

namespace tolvi {

LParam Puzzle::PlayHandler(std::uint32_t message, WParam wParam, LParam lParam) {
    return tolvi::PlayHandler(theGame, message, wParam, lParam);
}

}  // namespace tolvi
