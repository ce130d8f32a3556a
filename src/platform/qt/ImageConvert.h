// Hands a 16-bit RGB565 image to Qt as a QImage, for widgets that show game images (dialog previews).
#pragma once

#include <QImage>

#include "display/Image.h"

// A copy of the image's width x height pixels in QImage::Format_RGB16; a null QImage when the image has
// no pixels or says it is not 16-bit (an unset depth counts as 16). The result does not refer to the
// image's memory.
QImage ToQImage(const Image& image);
