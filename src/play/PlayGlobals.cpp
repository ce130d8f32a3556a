// Marking the picture image out of date.
#include "play/PlayGlobals.h"

#include "platform/Host.h"
#include "play/Game.h"

namespace tolvi {

void PictureOutdated(Game& game) {
    game.pictureCurrent = false;
    game.host->RequestRedraw();
}

}  // namespace tolvi
