// Reads PNG (or any image Qt reads) files as true-colour pixels for the packer.
#pragma once

#include <string>

#include "archive/Quantize.h"

// False when the file cannot be read as an image.
bool LoadImageFile(const std::string& path, RgbaImage& image);
