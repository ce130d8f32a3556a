// The first step of every frame: the background picture or the solid colour over the whole field.
#include "core/ImageOps.h"
#include "puzzle/Piece.h"

namespace tolvi {

void Piece::PaintBackground(Image* destination, const Image* background, std::uint16_t colour, bool solidColour,
                            bool tile, const Rect& clip) {
    if (!destination || !destination->bits)
        return;
    if (background && background->bits && background->width > 0 && background->height > 0 && !solidColour) {
        if (tile)
            TileArea(destination, background, clip);
        else
            ScaleArea(destination, background, clip);
        return;
    }
    FillArea(destination, colour, clip);
}

}  // namespace tolvi
