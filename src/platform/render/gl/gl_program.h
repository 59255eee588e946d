// The one shader program of the sprite batch: positions through a scale-and-offset transform
// (the camera, or screen pixels), a texture times the vertex colour, premultiplied alpha.
#pragma once

#include <string>

namespace ember {

// Attribute slots, bound before linking so that every vertex buffer can rely on them.
enum GlAttribute : unsigned { kAttribPosition = 0, kAttribTexCoord = 1, kAttribColor = 2 };

class GlSpriteProgram {
public:
    // Needs a current GL ES 2 context. On false `error` holds the compiler's or linker's log.
    bool Create(std::string& error);
    void Destroy();
    ~GlSpriteProgram() { Destroy(); }

    void Use() const;
    // clip = position * scale + offset.
    void SetTransform(float scaleX, float scaleY, float offsetX, float offsetY) const;

private:
    unsigned program_ = 0;
    int transform_ = -1;
};

}  // namespace ember
