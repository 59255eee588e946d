// A CPU-side picture: what sprite sheets are drawn into, what the atlas uploads and what a
// screenshot reads back.
#pragma once

#include <cstdint>
#include <vector>

namespace ember {

// 8-bit RGBA, rows top to bottom, not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A rectangle of pixels inside an image (x, y from its top-left corner).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

}  // namespace ember
