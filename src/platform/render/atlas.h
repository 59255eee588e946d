// Every frame of every sprite in one picture, built once at start-up, so that the whole world
// and interface draw from one texture in one batch. CPU only: the renderer uploads image().
//
//     Atlas atlas;
//     if (!atlas.Build(LoadSpriteFolder(dir, problems), problems)) { ...refuse to start... }
//     const AtlasRegion* r = atlas.FrameAt("mage", "run", sprite.clipTime);
//     WritePng("atlas.png", atlas.image());  // png_file.h: to look at what was packed
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/engine/math.h"
#include "platform/render/image.h"
#include "platform/render/sprite_sheet.h"

namespace ember {

struct AtlasRegion {
    PixelRect pixels;   // in the atlas image; the 1-pixel gutter around it is not included
    Vec2 size;          // world units: the frame's pixels over its sprite's pixels-per-unit
    Vec2 pivot;         // fraction of the frame from its left and top edges: (0.5, 1) is the feet
    int border[4] = {0, 0, 0, 0};  // 9-slice border in pixels: left, top, right, bottom
};

struct AtlasClip {
    std::string name;
    float fps = 0;
    bool loop = true;
    std::vector<AtlasRegion> frames;
};

class Atlas {
public:
    // The sprite name of the small white region for untextured quads, panels and bars.
    static constexpr std::string_view kWhite = "white";

    // Packs every frame of `sheet` and the white region into the smallest power-of-two image
    // that holds them, at most maxSize on a side (2048: what WebGL 1 phones take). On false the
    // problem is added and the atlas holds the white region only.
    bool Build(const SpriteSheet& sheet, std::vector<std::string>& problems, int maxSize = 2048);

    const Image& image() const { return image_; }

    // An empty clip name means the sprite's first clip, as a Sprite with no clip shows.
    const AtlasClip* FindClip(std::string_view sprite, std::string_view clip) const;
    const AtlasRegion* Find(std::string_view sprite, std::string_view clip, int frame) const;
    // The frame a clip shows `seconds` after it started (see FrameIndexAt).
    const AtlasRegion* FrameAt(std::string_view sprite, std::string_view clip, float seconds) const;
    const AtlasRegion& White() const;

    // Sprite names in name order, for tools that show them all.
    std::vector<std::string> SpriteNames() const;
    // Every clip of `sprite`, in the order its file gives them; empty for an unknown sprite.
    const std::vector<AtlasClip>& Clips(std::string_view sprite) const;

private:
    std::map<std::string, std::vector<AtlasClip>, std::less<>> sprites_;
    Image image_;
};

}  // namespace ember
