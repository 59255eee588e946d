// One frame's drawing, as the app hands it to the renderer: world sprites (culled against the
// view, then drawn back to front by layer and height on screen) and interface quads in screen
// pixels (bottom-left origin, y up), drawn after the world in the order given.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/public/components/camera_view.h"
#include "platform/public/components/draw_layer.h"
#include "platform/public/engine/math.h"
#include "platform/render/image.h"

namespace ember {

// What GlRenderer::AddTexture returned. Texture 0 is always one opaque white pixel: a quad on
// it with region {0, 0, 1, 1} is a plain rectangle of its tint.
using TextureId = int;
inline constexpr TextureId kPlainTexture = 0;

struct SpriteDraw {
    TextureId texture = kPlainTexture;
    PixelRect region{0, 0, 1, 1};  // the picture's pixels in its texture
    Vec2 position;                 // world units: where the pivot stands
    Vec2 size{1, 1};               // world units
    // Fraction of the size from the picture's top-left corner, y down: (0.5, 1) stands a
    // character on its feet, (0.5, 0.5) turns a fireball about its middle.
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0;   // degrees, counter-clockwise on screen, about the pivot
    bool flipX = false;   // mirrored about the pivot's vertical line: faces left
    Color tint;           // multiplies the picture; straight (not premultiplied) alpha
    DrawLayer layer = DrawLayer::World;
    // Within a layer, the higher of two sprites is drawn first, so the lower one (nearer the
    // viewer in a top-down view) covers it. Usually the pivot's y (the feet); equal values keep
    // the order in which they were added.
    float sortY = 0;
};

// An interface rectangle in screen pixels, not rotated. The picture's top row is at the top.
struct ScreenQuad {
    TextureId texture = kPlainTexture;
    PixelRect region{0, 0, 1, 1};
    Vec2 min;   // bottom-left corner, pixels from the screen's bottom-left corner
    Vec2 size;  // pixels
    Color tint;
    // A left-to-right gradient (slider fills): the left edge has `tint`, the right `tintRight`.
    bool gradient = false;
    Color tintRight;
    bool flipX = false;
};

struct DrawList {
    Color background{0.08f, 0.12f, 0.08f, 1};
    std::vector<SpriteDraw> sprites;
    std::vector<ScreenQuad> interface;

    // Keeps the buffers' memory for the next frame.
    void Clear() {
        sprites.clear();
        interface.clear();
    }
};

// The world rectangle a sprite can cover, rotation and flip included (a circle's box when
// rotated, so it never culls a visible corner). Inline: the draw list asks it of every spark.
inline WorldRect SpriteBounds(const SpriteDraw& s) {
    // The picture relative to its pivot, y up.
    float left = -s.pivot.x * s.size.x;
    float right = left + s.size.x;
    float top = s.pivot.y * s.size.y;
    float bottom = top - s.size.y;
    if (s.flipX) {
        std::swap(left, right);
        left = -left;
        right = -right;
    }
    if (s.rotation != 0) {
        float r = std::sqrt(std::max(left * left, right * right) + std::max(top * top, bottom * bottom));
        return {s.position - Vec2{r, r}, s.position + Vec2{r, r}};
    }
    return {s.position + Vec2{left, bottom}, s.position + Vec2{right, top}};
}

// Which sprites the view shows and in which order, back to front. Keeps its buffers from frame
// to frame. Handles up to 2^24 sprites a frame; any beyond are not drawn.
class DrawOrder {
public:
    // Indices into `sprites`, valid until the next call.
    const std::vector<std::uint32_t>& Sort(const std::vector<SpriteDraw>& sprites,
                                           const WorldRect& view);

private:
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> order_;
};

}  // namespace ember
