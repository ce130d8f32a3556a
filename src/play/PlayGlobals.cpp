// The play's globals with their values at start.
#include "play/PlayGlobals.h"

#include "platform/Host.h"
#include "shell/Globals.h"

namespace tolvi {

void PictureOutdated() {
    pictureCurrent = 0;
    TheHost().RequestRedraw();
}

}  // namespace tolvi
