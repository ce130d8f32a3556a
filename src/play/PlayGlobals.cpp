// The play's globals with their values at start.
#include "play/PlayGlobals.h"

#include "platform/Host.h"
#include "shell/Globals.h"

namespace tolvi {

void PictureOutdated() {
    pictureCurrent = false;
    TheHost().RequestRedraw();
}

}  // namespace tolvi
