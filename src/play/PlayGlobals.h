// Marking the picture image out of date.
#pragma once

namespace tolvi {

struct Game;

// The picture or its image was made anew: clears pictureCurrent and asks for a frame at the screen's next
// refresh, so that the new puzzle shows at once rather than at the next tick.
void PictureOutdated(Game& game);

}  // namespace tolvi
