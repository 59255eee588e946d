// Screenshots and art previews as PNG files (stb_image_write). The one place its code is
// compiled is png.cpp: nobody else defines STB_IMAGE_WRITE_IMPLEMENTATION.
#pragma once

#include <string>

#include "platform/render/image.h"

namespace ember {

// Writes `image` (8-bit RGBA, rows top to bottom) to `path`; false if the image is empty or
// the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace ember
