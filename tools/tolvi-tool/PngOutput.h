// Writing game images as PNG files for authors and tests.
#pragma once

#include <QImage>
#include <string>

#include "core/Image.h"

namespace tolvi {

// An RGB565 image widened to 8 bits per channel by bit replication (so 0x1F becomes 0xFF).
QImage ExpandRgb565(const Image& image);
// Saves the image as PNG; false when the file cannot be written.
bool SavePng(const QImage& image, const std::string& path);
// Reads "WxH" with both sides positive.
bool ParseSize(std::string_view text, int& width, int& height);

}  // namespace tolvi
