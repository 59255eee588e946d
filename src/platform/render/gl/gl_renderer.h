// The sprite batch on OpenGL ES 2 (WebGL 1 in the browser): one vertex upload per frame, then
// one draw call per run of quads on the same texture, first the world through the camera, then
// the interface in screen pixels. Premultiplied alpha throughout.
//
//     GlRenderer renderer;
//     if (!renderer.Init(error)) ...;
//     TextureId atlas = renderer.AddTexture(atlas.image(), TextureFilter::Pixels);
//     every frame: fill a DrawList, then renderer.Draw(list, camera); device.Present();
#pragma once

#include <string>
#include <vector>

#include "platform/public/components/camera_view.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_texture.h"
#include "platform/render/image.h"
#include "platform/render/quad_batch.h"

namespace ember {

class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    // Frees the GPU objects: the GL context must still be current (destroy before the device).
    ~GlRenderer();

    // Needs a current GL ES 2 context. Creates the shader, the buffers and texture 0 (white).
    bool Init(std::string& error);

    // Uploads a picture; the id goes into SpriteDraw::texture and ScreenQuad::texture.
    // Returns kPlainTexture if the image is empty.
    TextureId AddTexture(const Image& image, TextureFilter filter);

    // Draws one frame into the current surface, sized by camera.viewport (drawable pixels).
    void Draw(const DrawList& list, const CameraView& camera);

    // What the last Draw produced, read back before the frame is presented (screenshots): RGBA,
    // rows top to bottom, opaque.
    Image ReadFrame() const;

    // The GL texture behind an id, for code that draws with GL itself (the benchmark's bare batch).
    unsigned TextureName(TextureId id) const { return textures_.at(std::size_t(id)); }

    // The last frame's quads and runs (what was culled is not in it), and its draw calls.
    const QuadBatch& LastBatch() const { return batch_; }
    int LastDrawCalls() const { return drawCalls_; }
    // Whether the device takes 32-bit indices (OES_element_index_uint); without them a run is
    // cut into draws of at most 16,384 quads (65,536 vertices).
    bool WideIndices() const { return wideIndices_; }
    // Tests and the benchmark force the 16-bit path that some phones and browsers have.
    void ForceNarrowIndices() { wideIndices_ = false; indexCapacity_ = 0; }

private:
    void UploadVertices();
    void ReserveIndices(std::uint32_t quads);
    void DrawRuns(const std::vector<QuadRun>& runs, const ClipTransform& transform);
    void PointAttributes(std::uint32_t firstQuad) const;

    GlSpriteProgram program_;
    std::vector<unsigned> textures_;  // GL names by TextureId
    std::vector<TextureSize> sizes_;
    QuadBatch batch_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::uint32_t indexCapacity_ = 0;  // quads the index buffer covers
    bool wideIndices_ = false;
    int drawCalls_ = 0;
    Vec2 viewport_;
};

}  // namespace ember
