// Marking the picture image out of date.
#pragma once

#include <cstdint>

namespace tolvi {

// The picture or its image was made anew: clears pictureCurrent and asks for a frame at the screen's next
// refresh, so that the new puzzle shows at once rather than at the next tick.
void PictureOutdated();

}  // namespace tolvi
