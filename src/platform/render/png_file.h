// Pictures written to PNG files: the atlas, contact sheets of the art and screenshots, so that
// anyone can open them and look.
#pragma once

#include <string>

#include "platform/render/image.h"

namespace ember {

// Writes `image` as an 8-bit RGBA PNG; false if the image is malformed or the file cannot be
// written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace ember
