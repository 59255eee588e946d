// Pictures uploaded to the GPU, premultiplied by alpha as the batch's blending expects.
#pragma once

#include "platform/render/image.h"

namespace ember {

enum class TextureFilter {
    Pixels,  // nearest texel: pixel art stays crisp at any zoom
    Smooth,  // linear, with mipmaps when the size allows (GL ES 2: powers of two): text
};

// Needs a current GL ES 2 context. Returns the GL texture name (0 if `image` is empty).
unsigned UploadTexture(const Image& image, TextureFilter filter);

}  // namespace ember
