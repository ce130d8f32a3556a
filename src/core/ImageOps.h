// Whole-image operations on 16-bit RGB565 images: fill, copy, tile, nearest-neighbour scale, darken.
#pragma once

#include <cstdint>
#include <span>

#include "core/Image.h"
#include "platform/Rect.h"

namespace tolvi {

class StripeWorkers;

// Sets all width x height pixels to colour; the pitch padding is left alone. Nothing when bits is null.
void FillImage(Image* image, std::uint16_t colour);
// FillImage, TileImage and ScaleImage for the pixels of one rectangle only (cut at the image's edges):
// they get the pixels the whole-image operation gives them, so a frame can be made in stripes and
// mended in rectangles.
void FillArea(Image* image, std::uint16_t colour, const Rect& area);
void TileArea(Image* destination, const Image* source, const Rect& area);
void ScaleArea(Image* destination, const Image* source, const Rect& area);
// The same for the whole rows [rowFrom, rowTo).
void FillRows(Image* image, std::uint16_t colour, int rowFrom, int rowTo);
void TileRows(Image* destination, const Image* source, int rowFrom, int rowTo);
void ScaleRows(Image* destination, const Image* source, int rowFrom, int rowTo);

// Copies the whole source into destination with its top-left pixel at (x, y). Callers place the source
// inside the destination; whatever would fall outside is cut off rather than written past the rows.
// Nothing when either image is null or has no pixels.
void CopyImageAt(Image* destination, int x, int y, const Image* source, const Rect& clip = Everywhere);

// Fills the whole destination with copies of source laid edge to edge from its top-left corner; the
// last tile of a row or column is cut. Nothing when either image is null or has no pixels.
void TileImage(Image* destination, const Image* source);

// Resamples the whole source into the whole destination by nearest neighbour: destination pixel (i, j)
// is source pixel (i x sw / dw, j x sh / dh), truncated. Any destination size; nothing when either image
// is null or has no pixels. Given workers, a large destination is made in stripes on several cores; the
// call returns when all are done.
void ScaleImage(Image* destination, const Image* source, StripeWorkers* workers);
inline void ScaleImage(Image* destination, const Image* source) { ScaleImage(destination, source, nullptr); }
// ScaleImage for the pixels of the given rectangles only, each as ScaleArea gives them.
void ScaleAreas(Image* destination, const Image* source, std::span<const Rect> areas, StripeWorkers* workers);

// Halves the brightness of every pixel of the rectangle with corners (x0, y0) and (x1, y1), both
// inclusive, given in any order, cut at the image's edges. Nothing for a null or empty image.
void DarkenRect(Image* image, int x0, int y0, int x1, int y1);

}  // namespace tolvi
