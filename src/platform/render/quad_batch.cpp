/*
 * Turns a draw list into one vertex array and two lists of runs, world and interface, for the
 * renderer to upload and draw. Build drops the last frame's result, takes the world sprites culled
 * and sorted, then the interface quads as given. For each, Extend opens or lengthens a run before
 * the four corners are appended, so runs and vertices stay in step. Tints and texture pixels are
 * premultiplied here as well.
 */
#include "platform/render/quad_batch.h"

#include <cmath>

namespace ember {

namespace {

std::uint8_t UnitByte(float v) {
    return std::uint8_t(std::lround(Clamp(v, 0, 1) * 255));
}

std::uint16_t UnitShort(float v) {
    return std::uint16_t(std::lround(Clamp(v, 0, 1) * 65535));
}

struct TexCoords {
    std::uint16_t u0, v0, u1, v1;  // v0: the picture's top row
};

// Pixels become fractions of the texture, spread over 16 bits: x 16 and w 16 in a texture 64 wide
// give u0 16,384 and u1 32,768.
TexCoords RegionCoords(const PixelRect& r, TextureSize t, bool flipX) {
    float w = float(t.width);
    float h = float(t.height);
    TexCoords c{UnitShort(r.x / w), UnitShort(r.y / h), UnitShort((r.x + r.w) / w),
                UnitShort((r.y + r.h) / h)};
    if (flipX) std::swap(c.u0, c.u1);
    return c;
}

QuadVertex MakeVertex(Vec2 p, std::uint16_t u, std::uint16_t v, const std::uint8_t rgba[4]) {
    return {p.x, p.y, u, v, rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool Known(TextureId id, std::span<const TextureSize> textures) {
    return id >= 0 && std::size_t(id) < textures.size();
}

}  // namespace

void PremultipliedBytes(Color c, std::uint8_t out[4]) {
    float a = Clamp(c.a, 0, 1);
    // The product is rounded once, after multiplying: red 0.5 at alpha 0.5 is 0.25, stored as 64.
    out[0] = UnitByte(c.r * a);
    out[1] = UnitByte(c.g * a);
    out[2] = UnitByte(c.b * a);
    out[3] = UnitByte(a);
}

void Premultiply(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        unsigned a = image.rgba[i + 3];
        // Adding 127 rounds to the nearest instead of down: 101 at alpha 128 is 50.7 and becomes
        // 51. Alpha itself stays as it is.
        for (std::size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = std::uint8_t((image.rgba[i + c] * a + 127) / 255);
    }
}

void QuadBatch::Build(const DrawList& list, const CameraView& camera,
                      std::span<const TextureSize> textures) {
    vertices.clear();
    worldRuns.clear();
    interfaceRuns.clear();
    skipped = 0;
    for (std::uint32_t i : order_.Sort(list.sprites, camera.VisibleRect())) {
        const SpriteDraw& s = list.sprites[i];
        if (!Known(s.texture, textures)) {
            // A sprite or quad with an unknown texture id is counted and left out, so it neither
            // opens nor breaks a run.
            ++skipped;
            continue;
        }
        Extend(worldRuns, s.texture);
        AddSprite(s, textures[std::size_t(s.texture)]);
    }
    for (const ScreenQuad& q : list.interface) {
        if (!Known(q.texture, textures)) {
            ++skipped;
            continue;
        }
        Extend(interfaceRuns, q.texture);
        AddScreenQuad(q, textures[std::size_t(q.texture)]);
    }
}

void QuadBatch::Extend(std::vector<QuadRun>& runs, TextureId texture) {
    // Only neighbours share a run, since joining others would change what covers what: textures 1,
    // 1, 2, 1 give runs of 2, 1 and 1 quads, starting at 0, 2 and 3.
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, QuadCount(), 0});
    ++runs.back().quadCount;
}

void QuadBatch::AddSprite(const SpriteDraw& s, TextureSize texture) {
    // Corners relative to the pivot, y up: the flip mirrors them about the pivot's vertical line
    // and keeps their texture coordinates, which mirrors the picture.
    float left = -s.pivot.x * s.size.x;
    float right = left + s.size.x;
    float top = s.pivot.y * s.size.y;
    float bottom = top - s.size.y;
    if (s.flipX) {
        left = -left;
        right = -right;
    }
    Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    if (s.rotation != 0) {
        // Turning comes after the flip and before the position is added, while the pivot is still
        // the origin.
        for (Vec2& c : corners) c = Rotate(c, s.rotation);
    }
    std::uint8_t rgba[4];
    PremultipliedBytes(s.tint, rgba);
    // The corners already carry the flip; passing s.flipX here would mirror the picture back.
    TexCoords t = RegionCoords(s.region, texture, false);
    vertices.push_back(MakeVertex(s.position + corners[0], t.u0, t.v0, rgba));
    vertices.push_back(MakeVertex(s.position + corners[1], t.u1, t.v0, rgba));
    vertices.push_back(MakeVertex(s.position + corners[2], t.u1, t.v1, rgba));
    vertices.push_back(MakeVertex(s.position + corners[3], t.u0, t.v1, rgba));
}

void QuadBatch::AddScreenQuad(const ScreenQuad& q, TextureSize texture) {
    std::uint8_t left[4];
    std::uint8_t right[4];
    PremultipliedBytes(q.tint, left);
    PremultipliedBytes(q.gradient ? q.tintRight : q.tint, right);
    // Here the flip swaps the texture coordinates, so the rectangle stays put and `tint` stays on
    // the left edge.
    TexCoords t = RegionCoords(q.region, texture, q.flipX);
    Vec2 max = q.min + q.size;
    // Corners go top-left, then clockwise, as the index pattern expects; the GPU blends the left
    // and right colours across the quad.
    vertices.push_back(MakeVertex({q.min.x, max.y}, t.u0, t.v0, left));
    vertices.push_back(MakeVertex(max, t.u1, t.v0, right));
    vertices.push_back(MakeVertex({max.x, q.min.y}, t.u1, t.v1, right));
    vertices.push_back(MakeVertex(q.min, t.u0, t.v1, left));
}

}  // namespace ember
