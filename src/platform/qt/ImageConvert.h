// Hands 16-bit RGB565 images to Qt as QImages: for widgets that show game images (dialog previews), and
// in the screen's own format for the play field.
#pragma once

#include <QImage>

#include "core/Image.h"
#include "platform/Rect.h"

namespace tolvi {

// A copy of the image's width x height pixels in QImage::Format_RGB16; a null QImage when the image has
// no pixels or says it is not 16-bit (an unset depth counts as 16). The result does not refer to the
// image's memory.
QImage ToQImage(const Image& image);
// The width x height RGB565 pixels at bits, rows pitch bytes apart, into `to` as QImage::Format_RGB32 (made
// anew when its size or format differs), with the colours Qt's own conversion gives. Painting the result
// onto a window is a plain copy, where an RGB565 image would be converted again on every paint.
void ConvertToRgb32(const std::uint8_t* bits, int width, int height, int pitch, QImage& to);
// The same for the pixels of `area` only, into the same place of `to`, which must be Format_RGB32 and
// hold the area.
void ConvertToRgb32(const std::uint8_t* bits, int pitch, const Rect& area, QImage& to);
// The same for the pixels of `area` into 32-bit pixels anywhere: `to` is where the area's top-left pixel
// goes, its rows toPitch bytes apart. The pixels are opaque, right for Format_ARGB32_Premultiplied too.
void ConvertToRgb32(const std::uint8_t* bits, int pitch, const Rect& area, std::uint8_t* to, qsizetype toPitch);

}  // namespace tolvi
