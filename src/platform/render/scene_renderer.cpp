#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/public/components/camera.h"
#include "platform/public/components/particle_effect.h"
#include "platform/public/components/sprite.h"
#include "platform/public/components/sprite_under.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/render/scene_interface.h"

namespace ember {

namespace {

// The first active camera in scene order, parents before children.
const Camera* FindCamera(const ObjectList& objects) {
    for (const Object* o : objects) {
        if (!o->ActiveInHierarchy()) continue;
        if (const Camera* c = o->Find<Camera>()) return c;
        if (const Camera* c = FindCamera(o->Children())) return c;
    }
    return nullptr;
}

// What an object shows, found in one pass over its components by their type (no casts: the
// walk visits every object of a crowded level each frame).
struct Shown {
    const Canvas* canvas = nullptr;
    const Sprite* sprite = nullptr;
    const ParticleEffect* particles = nullptr;
    const Label* label = nullptr;
    const SpriteUnder* under = nullptr;
    std::uint32_t drawn = 0;  // its own components that draw: the rest of DrawnCount is below it
};

Shown ShownBy(const Object& o) {
    Shown s;
    for (const ObjectPart& p : o.Components()) {
        s.drawn += p.type->drawn ? 1 : 0;
        if (p.type == TypeOf<Sprite>::info)
            s.sprite = static_cast<const Sprite*>(p.component);
        else if (p.type == TypeOf<ParticleEffect>::info)
            s.particles = static_cast<const ParticleEffect*>(p.component);
        else if (p.type == TypeOf<Label>::info)
            s.label = static_cast<const Label*>(p.component);
        else if (p.type == TypeOf<Canvas>::info)
            s.canvas = static_cast<const Canvas*>(p.component);
        else if (p.type == TypeOf<SpriteUnder>::info)
            s.under = static_cast<const SpriteUnder*>(p.component);
    }
    return s;
}

CameraView ViewOf(const Camera* camera, Vec2 screen) {
    if (camera) return camera->View();
    CameraView view;
    view.viewport = screen;
    return view;
}

std::uint64_t g_lookups = 0;  // see SceneRenderer::lookups_

// A sprite's picture at `clipTime` into its clip, at the sprite's size, tint and layer; the
// caller places it.
SpriteDraw DrawOf(const Sprite& s, const AtlasClip& clip, float clipTime, TextureId texture) {
    const int frames = static_cast<int>(clip.frames.size());
    const AtlasRegion& frame = clip.frames[static_cast<std::size_t>(FrameIndexAt(clip.fps, clip.loop, frames, clipTime))];
    SpriteDraw d;
    d.texture = texture;
    d.region = frame.pixels;
    d.size = frame.size * s.scale;
    d.pivot = frame.pivot;
    d.flipX = s.flipX;
    d.tint = s.tint;
    d.layer = s.layer;
    return d;
}

}  // namespace

SceneRenderer::SceneRenderer(SceneArt art) : art_(art), lookups_(++g_lookups) {}

CameraView SceneRenderer::Build(Scene& scene, DrawList& list) {
    const HandleScope drawing(scene);  // what it draws refers to its own objects
    list.Clear();
    canvases_.clear();
    white_ = &art_.atlas->White();
    const Camera* camera = FindCamera(scene.Roots());
    const CameraView view = ViewOf(camera, scene.GetEngine().ScreenSize());
    visible_ = view.VisibleRect();
    list.background = camera ? camera->background : DrawList{}.background;
    if (camera && !camera->groundTile.empty()) AddGround(*camera, list);
    bursts_.clear();
    popups_.clear();
    // Numbers off: every pop-up is still made and times out as in any run, unseen.
    showPopups_ = scene.GetEngine().Prefs().IsOn(Preference::DamageNumbers);
    popupScale_ = scene.GetEngine().Prefs().Get(Preference::TextSize);
    const std::size_t world = list.sprites.size();
    AddChildren(scene.DrawnRoots(), Pose{}, view, list);
    AddEffects(scene, list);
    DropCovered(list, world);
    AddBursts(scene.Effects(), list);
    AddPopups(scene.Effects(), view, list);
    for (const Object* canvas : canvases_) AddCanvas(*canvas, art_, list.interface);
    return view;
}

// Tiles on a grid fixed in the world, so the floor stays put under a moving camera. They sort
// before every other ground sprite.
void SceneRenderer::AddGround(const Camera& camera, DrawList& list) {
    const AtlasRegion* tile = art_.atlas->FrameAt(camera.groundTile, "", 0);
    if (!tile || tile->size.x <= 0 || tile->size.y <= 0) {
        ReportMissing(camera.GetObject(), "ground tile \"" + camera.groundTile + "\"");
        return;
    }
    SpriteDraw d;
    d.texture = art_.atlasTexture;
    d.region = tile->pixels;
    d.size = tile->size;
    d.pivot = {0, 0};  // the tile's top-left corner stands on its grid point
    d.layer = DrawLayer::Ground;
    d.sortY = std::numeric_limits<float>::max();
    const Vec2 step = tile->size;
    const float left = std::floor(visible_.min.x / step.x) * step.x;
    const float bottom = std::floor(visible_.min.y / step.y) * step.y;
    for (float y = bottom; y < visible_.max.y; y += step.y) {
        for (float x = left; x < visible_.max.x; x += step.x) {
            d.position = {x, y + step.y};
            list.sprites.push_back(d);
        }
    }
}

void SceneRenderer::AddWorld(Object& o, const Pose& parent, const CameraView& view, DrawList& list) {
    if (!o.ActiveInHierarchy() || o.DrawnCount() == 0) return;
    const Shown shown = ShownBy(o);
    if (shown.canvas) {
        canvases_.push_back(&o);
        return;
    }
    const Pose pose = o.PoseUnder(parent);
    if (shown.sprite) AddSprite(o, pose, parent, *shown.sprite, shown.under, list);
    if (shown.particles && shown.particles->InFlight()) bursts_.push_back(shown.particles);
    if (shown.label && !UiRect::Of(o))
        popups_.push_back({pose.position, shown.label});
    if (o.DrawnCount() > shown.drawn) AddChildren(o.Children(), pose, view, list);
}

template <class List>
void SceneRenderer::AddChildren(const List& children, const Pose& parent, const CameraView& view, DrawList& list) {
    const std::size_t n = children.StoredSize();
    for (std::size_t i = 0; i < n; ++i) {
        if (Object* o = children.Stored(i)) AddWorld(*o, parent, view, list);
    }
}

// The atlas clip a sprite names, looked up only when its names changed. The names it is
// compared with are shared by every sprite showing the same clip, so they stay in the cache.
const AtlasClip* SceneRenderer::ClipOf(const Sprite& s) {
    Sprite::Found& f = s.found_;
    const auto* kept = static_cast<const KeptClips::value_type*>(f.kept);
    if (f.by != lookups_ || kept->first.first != s.image || kept->first.second != s.clip) {
        constexpr std::size_t kKept = 1024;  // pairs kept at most, so that changing names never pile up
        if (clips_.size() >= kKept) {
            clips_.clear();
            lastKept_ = nullptr;
            lookups_ = ++g_lookups;  // what sprites and labels kept is gone
        }
        // New sprites come in crowds of copies of one: most of them ask what the last asked.
        if (!lastKept_ || lastKept_->first.first != s.image || lastKept_->first.second != s.clip) {
            auto [it, added] = clips_.try_emplace({s.image, s.clip}, nullptr);
            if (added) {
                const AtlasClip* clip = art_.atlas->FindClip(s.image, s.clip);
                it->second = clip && !clip->frames.empty() ? clip : nullptr;
            }
            lastKept_ = &*it;
        }
        kept = lastKept_;
        f = {lookups_, kept};
    }
    return kept->second;
}

bool SceneRenderer::Picture(const Sprite& s, const Pose& pose, SpriteDraw& d) {
    const AtlasClip* clip = ClipOf(s);
    if (!clip) return false;
    d = DrawOf(s, *clip, s.clipTime, art_.atlasTexture);
    d.position = pose.position;
    d.rotation = pose.rotation;
    d.sortY = pose.position.y;
    return true;
}

void SceneRenderer::AddSprite(const Object& o, const Pose& pose, const Pose& parent, const Sprite& s,
                              const SpriteUnder* under, DrawList& list) {
    if (s.tint.a <= 0) return;
    SpriteDraw d;
    if (!Picture(s, pose, d)) {
        ReportMissing(o, "sprite \"" + s.image + (s.clip.empty() ? "" : "/" + s.clip) + "\"");
        return;
    }
    if (s.sortByParent && o.ParentObject()) d.sortY = parent.position.y;
    if (under)
        if (const Sprite* over = under->over.Get()) SortUnder(*over, d);
    if (!SpriteBounds(d).Overlaps(visible_)) return;
    list.sprites.push_back(d);
    if (s.seenThrough > 0) {
        // Last of its layer, so over everything that stands in front of it there.
        d.tint.a *= std::min(s.seenThrough, 1.0f);
        d.sortY = std::numeric_limits<float>::lowest();
        list.sprites.push_back(d);
    }
}

// Where `d` meets the picture of `over`, it sorts just behind it, however much lower it stands.
void SceneRenderer::SortUnder(const Sprite& over, SpriteDraw& d) {
    const Object& o = over.GetObject();
    SpriteDraw front;
    if (!o.ActiveInHierarchy() || over.tint.a <= 0 || !Picture(over, o.WorldPose(), front)) return;
    if (front.layer != d.layer || d.sortY > front.sortY || !SpriteBounds(front).Overlaps(SpriteBounds(d))) return;
    d.sortY = std::nextafter(front.sortY, std::numeric_limits<float>::max());
}

// The pictures of the burst effects at their spots, while their clips play: a clip played once
// shows nothing after its last frame. Their sparks follow with the objects' (AddBursts), their
// numbers with the labels (AddPopups), the newest last as the objects they stand for were made.
void SceneRenderer::AddEffects(const Scene& scene, DrawList& list) {
    const EffectStore& effects = scene.Effects();
    // Bursts of one template come in runs: its clip is looked up once a run.
    std::uint32_t lookOfClip = std::numeric_limits<std::uint32_t>::max();
    const AtlasClip* clip = nullptr;
    double fps = 0, frames = 0;  // a clip played once ends after its last frame, as FrameIndexAt counts
    const auto bursts = effects.Bursts();
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const EffectStore::Burst& b = bursts[i];
        const Sprite* s = effects.LookOf(b.look).sprite;
        if (!s || s->tint.a <= 0) continue;
        // The next one the same at full strength covers it (as DropCovered would find): a pile's
        // bursts, played together at one spot, end here.
        if (i + 1 < bursts.size() && s->tint.a >= 1 && bursts[i + 1].look == b.look &&
            bursts[i + 1].origin == b.origin && bursts[i + 1].clipTime == b.clipTime)
            continue;
        if (b.look != lookOfClip) {
            lookOfClip = b.look;
            clip = ClipOf(*s);
            if (!clip)
                ReportMissing(scene, "sprite \"" + s->image + (s->clip.empty() ? "" : "/" + s->clip) + "\"",
                              "the effect " + effects.LookOf(b.look).name);
            const bool ends = clip && !clip->loop && clip->fps > 0;
            fps = ends ? clip->fps : 0;
            frames = ends ? static_cast<double>(clip->frames.size()) : 1;
        }
        if (!clip || static_cast<double>(b.clipTime) * fps >= frames) continue;
        SpriteDraw d = DrawOf(*s, *clip, b.clipTime, art_.atlasTexture);
        d.position = b.origin;
        d.sortY = b.origin.y;
        if (SpriteBounds(d).Overlaps(visible_)) list.sprites.push_back(d);
    }
}

// Sprites piled on one spot: one drawn later with the same picture at the same pixels, at full
// strength, covers an earlier one wholly (the pictures' pixels are opaque or clear), whatever is
// drawn between them. Of each such pile only the newest, which the draw order puts on top, is
// kept; the others would cost their pixels and nothing else.
void SceneRenderer::DropCovered(DrawList& list, std::size_t first) {
    std::vector<SpriteDraw>& sprites = list.sprites;
    const std::size_t n = sprites.size() - first;
    if (n < 2) return;
    std::size_t slots = 16;
    while (slots < 2 * n) slots *= 2;
    covering_.assign(slots, 0);
    const auto same = [](const SpriteDraw& a, const SpriteDraw& b) {
        return a.texture == b.texture && a.region.x == b.region.x && a.region.y == b.region.y &&
               a.region.w == b.region.w && a.region.h == b.region.h && a.position == b.position && a.size == b.size &&
               a.pivot == b.pivot && a.rotation == b.rotation && a.flipX == b.flipX && a.layer == b.layer &&
               a.sortY == b.sortY;
    };
    const auto hash = [](const SpriteDraw& d) {
        std::uint64_t h = 14695981039346656037ull;
        const auto mix = [&](std::uint32_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(static_cast<std::uint32_t>(d.region.x) << 16 ^ static_cast<std::uint32_t>(d.region.y));
        mix(std::bit_cast<std::uint32_t>(d.position.x));
        mix(std::bit_cast<std::uint32_t>(d.position.y));
        mix(std::bit_cast<std::uint32_t>(d.size.x) ^ (d.flipX ? 1u : 0u));
        return h ^ (h >> 29);
    };
    std::vector<bool> covered(n, false);
    bool any = false;
    for (std::size_t i = n; i-- > 0;) {  // newest first: the one kept of each pile is met first
        const SpriteDraw& d = sprites[first + i];
        if (d.tint.a < 1) continue;  // shows what lies under it: neither covers nor is dropped
        for (std::size_t slot = hash(d) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            if (covering_[slot] == 0) {
                covering_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            if (same(sprites[first + covering_[slot] - 1], d)) {
                covered[i] = any = true;
                break;
            }
        }
    }
    if (!any) return;
    std::size_t kept = first;
    for (std::size_t i = 0; i < n; ++i)
        if (!covered[i]) sprites[kept++] = sprites[first + i];
    sprites.resize(kept);
}

// Each spark a small square of the atlas's white, its colour blending from the start colour to
// the end colour and its size shrinking to nothing over its life. The newest bursts come first
// (the effects' records, then the objects'): where sparks pile up, a square of the view shows
// the newest few (see CrowdCells).
void SceneRenderer::AddBursts(const EffectStore& effects, DrawList& list) {
    constexpr float kCell = 0.08f;  // world units: about four pixels
    constexpr std::uint8_t kSparksPerCell = 3;
    sparkCells_.Reset(visible_, kCell, kSparksPerCell);
    const std::size_t first = list.sprites.size();
    // Sparks are placed burst by burst, then counted on their squares a batch of bursts at a time.
    constexpr std::size_t kBatch = 1024;
    sparkAt_.clear();
    sparkFlights_.clear();
    const auto records = effects.Bursts();
    // Bursts played together at one spot fly the same sparks: past the cap of a square, more of
    // the same land only on full squares.
    std::size_t same = 0;
    for (std::size_t i = records.size(); i-- > 0;) {
        const EffectStore::Burst& b = records[i];
        const bool again = i + 1 < records.size() && records[i + 1].look == b.look && records[i + 1].origin == b.origin &&
                           records[i + 1].start == b.start;
        same = again ? same + 1 : 0;
        if (same >= kSparksPerCell) continue;
        const EffectStore::Look& look = effects.LookOf(b.look);
        ParticleEffect::Flight f;
        if (look.burst->FlightOf(b.origin, b.start, effects.BurstNow(look), look.velocities, f)) PlaceSparks(*look.burst, f);
        if (sparkAt_.size() >= kBatch) AddSparks(list);
    }
    for (std::size_t i = bursts_.size(); i-- > 0;) {
        const ParticleEffect& effect = *bursts_[i];
        effect.ForEachFlight([&](const ParticleEffect::Flight& f) { PlaceSparks(effect, f); });
        if (sparkAt_.size() >= kBatch) AddSparks(list);
    }
    AddSparks(list);
    // Back in the order they were made, which sprites at one height keep.
    std::reverse(list.sprites.begin() + static_cast<std::ptrdiff_t>(first), list.sprites.end());
}

void SceneRenderer::PlaceSparks(const ParticleEffect& look, const ParticleEffect::Flight& f) {
    const float t = look.lifetime > 0 ? Clamp(f.age / look.lifetime, 0, 1) : 1;
    const float size = look.size * (1 - t);
    if (size <= 0) return;
    const std::size_t from = sparkAt_.size(), n = f.velocities.size();
    sparkAt_.resize(from + n);
    Vec2* at = sparkAt_.data() + from;
    for (std::size_t k = 0; k < n; ++k) at[k] = f.PositionOf(k);
    sparkFlights_.push_back({from + n, size, Lerp(look.startColor, look.endColor, t)});
}

// The sparks placed so far, newest bursts first: where they pile up, a square of the view shows
// the newest few (see CrowdCells).
void SceneRenderer::AddSparks(DrawList& list) {
    sparkCell_.resize(sparkAt_.size());
    sparkCells_.CellsOf(sparkAt_, sparkCell_.data());
    SpriteDraw d;
    d.texture = art_.atlasTexture;
    d.region = white_->pixels;
    d.layer = DrawLayer::Effects;
    const WorldRect view = visible_;
    std::size_t k = 0;
    for (const SparkFlight& flight : sparkFlights_) {
        d.size = {flight.size, flight.size};
        d.tint = flight.tint;
        d.position = {};
        const WorldRect square = SpriteBounds(d);  // about its spark, the same for each
        for (; k < flight.end; ++k) {
            if (sparkCells_.FullCell(sparkCell_[k])) continue;  // nearly every spark of a pile
            const Vec2 at = sparkAt_[k];
            if (!WorldRect{at + square.min, at + square.max}.Overlaps(view) || !sparkCells_.TakeCell(sparkCell_[k]))
                continue;
            d.position = at;
            d.sortY = at.y;
            list.sprites.push_back(d);
        }
    }
    sparkAt_.clear();
    sparkFlights_.clear();
}

// Labels on world objects: their size is in world units, and they draw over the whole world
// (the pop-up layer), ahead of the interface, in the order they were made. Where damage numbers
// pile up, a square of the view shows the newest few (see CrowdCells).
void SceneRenderer::AddPopups(const EffectStore& effects, const CameraView& view, DrawList& list) {
    if (!art_.font || !art_.font->Loaded()) return;
    if (!showPopups_) return;
    constexpr float kCell = 0.32f;  // world units: about sixteen pixels, most of a number's height
    constexpr std::uint8_t kNumbersPerCell = 3;
    popupCells_.Reset(visible_, kCell, kNumbersPerCell);
    shown_.clear();
    // Newest first: the number effects (those started), then the labels of objects.
    const auto consider = [&](Vec2 world, const Label& label, const std::string& text, float alpha,
                              Label::Shaped* kept) {
        if (text.empty() || alpha <= 0) return;
        const TextStyle style = LabelTextStyle(label, label.fontSize * popupScale_ * view.PixelsPerUnit(), alpha);
        const Vec2 at = view.WorldToScreen(world);
        const ShapedText& shaped = ShapeOf(text, style, kept);
        const Vec2 extent = shaped.extent + Vec2(style.outline, style.outline) * 2;
        const bool outside = at.x + extent.x < 0 || at.x - extent.x > view.viewport.x ||
                             at.y + extent.y < 0 || at.y - extent.y > view.viewport.y;
        if (!outside && popupCells_.Take(world)) shown_.push_back({&text, kept, style, at});
    };
    const auto numbers = effects.Numbers().first(effects.StartedNumbers());
    for (std::size_t i = numbers.size(); i-- > 0;) {
        const EffectStore::Number& n = numbers[i];
        if (popupCells_.Full(n.at)) continue;  // before its look is read: most of a pile ends here
        consider(n.at, *effects.LookOf(n.look).label, n.text, effects.Alpha(n), nullptr);
    }
    for (auto popup = popups_.rbegin(); popup != popups_.rend(); ++popup) {
        if (popupCells_.Full(popup->world)) continue;
        const Label& label = *popup->label;
        consider(popup->world, label, label.text, label.color.a, &label.shaped_);
    }
    // Shaped again (found at once where kept): a shape met before may have been dropped since.
    for (auto shown = shown_.rbegin(); shown != shown_.rend(); ++shown)
        art_.font->Layout(ShapeOf(*shown->text, shown->style, shown->kept), shown->style, shown->at, art_.fontTexture,
                          list.interface);
}

// Pop-ups show few different numbers, each frame after frame: each is shaped once per size,
// and a label keeps its shape while its text and size stay.
const ShapedText& SceneRenderer::ShapeOf(const std::string& text, const TextStyle& style, Label::Shaped* kept) {
    if (kept && kept->by == lookups_ && kept->size == style.size && kept->text == text)
        return *static_cast<const ShapedText*>(kept->shape);
    constexpr std::size_t kKept = 1024;  // texts kept at most, so that changing texts never pile up
    auto size = std::find_if(shapes_.begin(), shapes_.end(), [&](const Shapes& s) {
        return s.size == style.size && s.wrapWidth == style.wrapWidth;
    });
    if (size == shapes_.end()) size = shapes_.insert(shapes_.end(), Shapes{style.size, style.wrapWidth, {}});
    auto it = size->byText.find(text);
    if (it == size->byText.end()) {
        if (++shapesKept_ > kKept) {
            for (Shapes& s : shapes_) s.byText.clear();
            shapesKept_ = 1;
            lookups_ = ++g_lookups;  // what labels and sprites kept is gone
        }
        it = size->byText.emplace(text, ShapedText{}).first;
        art_.font->Shape(text, style, it->second);
    }
    if (kept) *kept = {lookups_, text, style.size, &it->second};
    return it->second;
}

// Once per picture, naming the first object (or effect) that asked for it.
void SceneRenderer::ReportMissing(const Object& o, const std::string& what) { ReportMissing(o.GetScene(), what, o.Path()); }

void SceneRenderer::ReportMissing(const Scene& scene, const std::string& what, const std::string& by) {
    if (!reported_.insert(what).second) return;
    scene.GetEngine().Log().Write("error: the atlas has no " + what + " (drawn by " + by + "); it is not drawn");
}

}  // namespace ember
