// The active scene turned into one frame's draw list: the world through the scene's camera (the
// ground tile repeated under the view, every sprite, particle bursts, damage pop-ups), then every
// interface canvas in scene order. CPU only, so tests read what a frame would draw; the GL
// renderer draws the list.
//
//     SceneRenderer view({&atlas, atlasTexture, &font, fontTexture});
//     every frame: CameraView camera = view.Build(scene, list); renderer.Draw(list, camera);
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/public/components/camera_view.h"
#include "platform/public/components/effects.h"
#include "platform/public/components/particle_effect.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/label.h"
#include "platform/render/atlas.h"
#include "platform/render/crowd_cells.h"
#include "platform/render/draw_list.h"
#include "platform/render/text.h"

namespace ember {

class Camera;
class Object;
class Scene;
class Sprite;
class SpriteUnder;

// What a scene is drawn with: the atlas and the font, and the textures they were uploaded to.
struct SceneArt {
    const Atlas* atlas = nullptr;
    TextureId atlasTexture = kPlainTexture;
    const Font* font = nullptr;  // null or empty: labels are not drawn
    TextureId fontTexture = kPlainTexture;
};

class SceneRenderer {
public:
    explicit SceneRenderer(SceneArt art);

    // Fills `list` (cleared first) with the frame of `scene` on the engine's screen, and returns
    // the view the world is seen through. Objects that are switched off draw nothing; sprites
    // outside the view are left out, and where sparks or pop-ups pile onto one spot only the
    // newest few of each small square of the view are drawn (CrowdCells). A sprite or clip
    // missing from the atlas is reported once in the development log and not drawn.
    CameraView Build(Scene& scene, DrawList& list);

private:
    void AddGround(const Camera& camera, DrawList& list);
    using Pose = Object::Pose;
    void AddWorld(Object& o, const Pose& parent, const CameraView& view, DrawList& list);
    template <class List>
    void AddChildren(const List& children, const Pose& parent, const CameraView& view, DrawList& list);
    void AddSprite(const Object& o, const Pose& pose, const Pose& parent, const Sprite& s, const SpriteUnder* under,
                   DrawList& list);
    // The frame `s` shows standing at `pose`, sorted at its own height; false when the atlas
    // lacks its clip.
    bool Picture(const Sprite& s, const Pose& pose, SpriteDraw& d);
    void SortUnder(const Sprite& over, SpriteDraw& d);
    void AddEffects(const Scene& scene, DrawList& list);
    const AtlasClip* ClipOf(const Sprite& s);
    void DropCovered(DrawList& list, std::size_t first);
    void AddBursts(const EffectStore& effects, DrawList& list);
    void PlaceSparks(const ParticleEffect& look, const ParticleEffect::Flight& f);
    void AddSparks(DrawList& list);
    void AddPopups(const EffectStore& effects, const CameraView& view, DrawList& list);
    void ReportMissing(const Object& o, const std::string& what);
    void ReportMissing(const Scene& scene, const std::string& what, const std::string& by);
    // `kept`: where a label keeps what its text was shaped into; null for a number effect's.
    const ShapedText& ShapeOf(const std::string& text, const TextStyle& style, Label::Shaped* kept);

    SceneArt art_;
    WorldRect visible_;
    std::vector<const Object*> canvases_;  // met on the way through the world, drawn after it
    // Particle bursts and pop-ups met on the way, drawn after it newest first (after the effect
    // records, which are newer), a few to a spot.
    std::vector<const ParticleEffect*> bursts_;
    struct Popup {
        Vec2 world;  // where its object stands
        const Label* label;
    };
    std::vector<Popup> popups_;
    bool showPopups_ = true;  // the player's damage numbers
    float popupScale_ = 1;    // and their text size
    struct ShownPopup {
        const std::string* text;
        Label::Shaped* kept;  // an object's label's shape; null for a number effect
        TextStyle style;
        Vec2 at;  // screen pixels
    };
    std::vector<ShownPopup> shown_;
    CrowdCells sparkCells_, popupCells_;
    // Sparks placed and not yet drawn, and the bursts they come from.
    std::vector<Vec2> sparkAt_;
    std::vector<std::uint32_t> sparkCell_;  // the square of each
    struct SparkFlight {
        std::size_t end;  // its sparks end there in sparkAt_, and begin where the one before ends
        float size;
        Color tint;
    };
    std::vector<SparkFlight> sparkFlights_;
    std::vector<std::uint32_t> covering_;  // DropCovered's table: a sprite's index + 1, or 0
    std::set<std::string> reported_;
    // What each pair of sprite and clip names found in the atlas (null: nothing), for the
    // sprites that point at their entry.
    using KeptClips = std::map<std::pair<std::string, std::string>, const AtlasClip*>;
    KeptClips clips_;
    const KeptClips::value_type* lastKept_ = nullptr;  // the entry asked last
    const AtlasRegion* white_ = nullptr;
    struct Shapes {
        float size;
        float wrapWidth;
        std::unordered_map<std::string, ShapedText> byText;
    };
    std::vector<Shapes> shapes_;
    std::size_t shapesKept_ = 0;
    // Names its look-ups among every renderer's, for the sprites and labels that keep what it
    // found: a new renderer, or one that dropped its shapes or its clips, names them anew.
    std::uint64_t lookups_;
};

}  // namespace ember
