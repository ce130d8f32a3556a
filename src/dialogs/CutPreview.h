// A small picture of a puzzle's cut: the picture fitted into a box with the pieces' outlines drawn over it.
#pragma once

#include "core/Image.h"

namespace tolvi {

class PictureSource;

// Draws the picture's current frame into `preview`, sized to fit maxWidth x maxHeight at the picture's
// aspect (at least 1 x 1), and draws over it the outlines of a cols x rows cut with the given variations:
// dark on light parts of the picture and light on dark ones. The cut is made with a fixed seed, so the
// preview changes only when a setting does, and the program's random generator is left as it was.
// False, with `preview` empty, when the picture has no size or the grid is not at least 2 x 2.
bool DrawCutPreview(Image& preview, PictureSource& picture, int maxWidth, int maxHeight, int cols, int rows,
                    int nodeVariation, int knobVariation);

}  // namespace tolvi
