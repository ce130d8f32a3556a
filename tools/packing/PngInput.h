// Reads PNG (or any image Qt reads) files as true-colour pixels for the packer.
#pragma once

#include <string>

#include "packing/Quantize.h"

namespace tolvi {

// False when the file cannot be read as an image.
bool LoadImageFile(const std::string& path, RgbaImage& image);

}  // namespace tolvi
