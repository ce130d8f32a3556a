// The shell's globals with their values at start.
#include "shell/Globals.h"

namespace tolvi {

void CentrePicture() {
    pictureLeft = (playFieldWidth - pictureWidth) / 2;
    pictureTop = (playFieldHeight - pictureHeight) / 2;
}

}  // namespace tolvi
