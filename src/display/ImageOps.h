// Whole-image pixel operations on 16-bit RGB565 images: fill, copy, tile, scale and darken.
#pragma once

#include <cstdint>

#include "display/Image.h"

// Sets every pixel of the image to colour; nothing when it has no pixels.
void FillImage(Image* image, std::uint16_t colour);
// Copies the whole source with its top-left pixel at (x, y) of the destination. No clipping: the caller
// keeps the source inside. Nothing when either is null.
void CopyImageAt(Image* destination, int x, int y, const Image* source);
// Fills the whole destination with copies of the source laid edge to edge from its top-left corner.
void TileImage(Image* destination, const Image* source);
// Resamples the whole source into the whole destination, nearest neighbour. Nothing when either is null.
void ScaleImage(Image* destination, const Image* source);
// Halves the brightness of the rectangle with corners (x0, y0) and (x1, y1), inclusive, in any order,
// cut to the image.
void DarkenRect(Image* image, int x0, int y0, int x1, int y1);
