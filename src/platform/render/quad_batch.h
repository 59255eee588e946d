// The CPU half of the sprite batch: a frame's draw list turned into one vertex array (world
// quads first, then interface quads) and the runs of quads that share a texture, which the GL
// side draws with one call each.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/public/components/camera_view.h"
#include "platform/render/draw_list.h"

namespace ember {

// 16 bytes. Texture coordinates are normalised 16-bit (0..65535 across the texture), colours
// 8-bit premultiplied by alpha, as the shader and the blending expect.
struct QuadVertex {
    float x = 0;  // world units in the world pass, pixels in the interface pass
    float y = 0;
    std::uint16_t u = 0;
    std::uint16_t v = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// Vertices of quad q: 4q top-left, 4q+1 top-right, 4q+2 bottom-right, 4q+3 bottom-left.
inline constexpr int kVerticesPerQuad = 4;
inline constexpr int kIndicesPerQuad = 6;

struct QuadRun {
    TextureId texture = kPlainTexture;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct TextureSize {
    int width = 1;
    int height = 1;
};

// Straight-alpha colour to the vertex's premultiplied bytes.
void PremultipliedBytes(Color c, std::uint8_t out[4]);
// The same for a whole picture, in place, before it is uploaded.
void Premultiply(Image& image);

class QuadBatch {
public:
    std::vector<QuadVertex> vertices;
    std::vector<QuadRun> worldRuns;
    std::vector<QuadRun> interfaceRuns;
    // Quads left out because they named a texture outside `textures` (a defect of the caller).
    int skipped = 0;

    // Culls and sorts the world sprites with the camera's view, then appends the interface
    // quads. `textures[id]` is the size of texture `id`, for the texture coordinates.
    void Build(const DrawList& list, const CameraView& camera, std::span<const TextureSize> textures);

    std::uint32_t QuadCount() const { return std::uint32_t(vertices.size() / kVerticesPerQuad); }

private:
    void AddSprite(const SpriteDraw& s, TextureSize texture);
    void AddScreenQuad(const ScreenQuad& q, TextureSize texture);
    void Extend(std::vector<QuadRun>& runs, TextureId texture);

    DrawOrder order_;
};

}  // namespace ember
