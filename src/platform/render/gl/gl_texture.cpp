/*
 * Turns a straight-alpha picture into a GL texture: it checks the size, multiplies colour by alpha
 * in a copy, uploads that, then sets clamping and filters. The new texture is left bound, and the
 * caller must delete it.
 */
#include "platform/render/gl/gl_texture.h"

#include <GLES2/gl2.h>

#include "platform/render/quad_batch.h"

namespace ember {

namespace {

bool PowerOfTwo(int n) {
    // A power of two has a single bit set: 8 & 7 is 0, but 12 & 11 is 8.
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

unsigned UploadTexture(const Image& image, TextureFilter filter) {
    // glTexImage2D reads width * height * 4 bytes, so a shorter buffer would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return 0;
    Image premultiplied = image;
    Premultiply(premultiplied);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.rgba.data());
    // Clamping is also what GL ES 2 demands of textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    bool mipmaps = filter == TextureFilter::Smooth && PowerOfTwo(image.width) && PowerOfTwo(image.height);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    GLint magnify = filter == TextureFilter::Pixels ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter on a texture without mipmaps makes it incomplete, and it would sample as
    // black.
    GLint minify = filter == TextureFilter::Pixels ? GL_NEAREST : mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    return texture;
}

}  // namespace ember
