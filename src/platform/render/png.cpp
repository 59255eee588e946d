/*
 * Checks that an image's byte count matches its size, then has stb_image_write, whose
 * implementation is compiled here, write it as a PNG.
 */
#include "platform/render/png.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace ember {

bool WritePng(const std::string& path, const Image& image) {
    std::size_t expected = std::size_t(image.width) * std::size_t(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) return false;
    // The 4 is the channel count and the last argument the row stride in bytes; stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace ember
