#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/particle_effect.h"
#include "platform/render/scene_interface.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_rect.h"

namespace ember {

namespace {

// The first active camera in scene order, parents before children.
const Camera* FindCamera(const std::vector<Object*>& objects) {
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
};

Shown ShownBy(const Object& o) {
    Shown s;
    for (const auto& c : o.Components()) {
        const TypeInfo* type = &c->Type();
        if (type == TypeOf<Sprite>::info) s.sprite = static_cast<const Sprite*>(c.get());
        else if (type == TypeOf<ParticleEffect>::info) s.particles = static_cast<const ParticleEffect*>(c.get());
        else if (type == TypeOf<Label>::info) s.label = static_cast<const Label*>(c.get());
        else if (type == TypeOf<Canvas>::info) s.canvas = static_cast<const Canvas*>(c.get());
    }
    return s;
}

CameraView ViewOf(const Camera* camera, Vec2 screen) {
    if (camera) return camera->View();
    CameraView view;
    view.viewport = screen;
    return view;
}

}  // namespace

CameraView SceneRenderer::Build(Scene& scene, DrawList& list) {
    list.Clear();
    canvases_.clear();
    const Camera* camera = FindCamera(scene.Roots());
    const CameraView view = ViewOf(camera, scene.GetEngine().ScreenSize());
    visible_ = view.VisibleRect();
    list.background = camera ? camera->background : DrawList{}.background;
    if (camera && !camera->groundTile.empty()) AddGround(*camera, list);
    for (Object* root : scene.Roots()) AddWorld(*root, view, list);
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

// Canvases are met here and drawn after the whole world; nothing under them is world.
void SceneRenderer::AddWorld(Object& o, const CameraView& view, DrawList& list) {
    if (!o.ActiveInHierarchy()) return;
    const Shown shown = ShownBy(o);
    if (shown.canvas) {
        canvases_.push_back(&o);
        return;
    }
    if (shown.sprite) AddSprite(o, *shown.sprite, list);
    if (shown.particles) AddParticles(*shown.particles, list);
    if (shown.label && !o.Rect()) AddPopup(o, *shown.label, view, list);
    for (Object* child : o.Children()) AddWorld(*child, view, list);
}

void SceneRenderer::AddSprite(const Object& o, const Sprite& s, DrawList& list) {
    if (s.tint.a <= 0) return;
    const AtlasRegion* frame = art_.atlas->FrameAt(s.image, s.clip, s.clipTime);
    if (!frame) {
        ReportMissing(o, "sprite \"" + s.image + (s.clip.empty() ? "" : "/" + s.clip) + "\"");
        return;
    }
    SpriteDraw d;
    d.texture = art_.atlasTexture;
    d.region = frame->pixels;
    d.position = o.Position();
    d.size = frame->size * s.scale;
    d.pivot = frame->pivot;
    d.rotation = o.Rotation();
    d.flipX = s.flipX;
    d.tint = s.tint;
    d.layer = s.layer;
    const Object* holder = s.sortByParent ? o.ParentObject() : nullptr;
    d.sortY = holder ? holder->Position().y : d.position.y;
    if (SpriteBounds(d).Overlaps(visible_)) list.sprites.push_back(d);
}

// Each spark a small square of the atlas's white, its colour blending from the start colour to
// the end colour and its size shrinking to nothing over its life.
void SceneRenderer::AddParticles(const ParticleEffect& effect, DrawList& list) {
    const AtlasRegion& white = art_.atlas->White();
    SpriteDraw d;
    d.texture = art_.atlasTexture;
    d.region = white.pixels;
    d.layer = DrawLayer::Effects;
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        const float t = effect.lifetime > 0 ? Clamp(p.age / effect.lifetime, 0, 1) : 1;
        const float size = effect.size * (1 - t);
        if (size <= 0) continue;
        d.position = p.position;
        d.size = {size, size};
        d.tint = Lerp(effect.startColor, effect.endColor, t);
        d.sortY = p.position.y;
        if (SpriteBounds(d).Overlaps(visible_)) list.sprites.push_back(d);
    }
}

// A label on a world object: its size is in world units, and it draws over the whole world
// (the pop-up layer), ahead of the interface.
void SceneRenderer::AddPopup(const Object& o, const Label& label, const CameraView& view, DrawList& list) {
    if (!art_.font || !art_.font->Loaded() || label.text.empty() || label.color.a <= 0) return;
    const TextStyle style = LabelTextStyle(label, label.fontSize * view.PixelsPerUnit());
    const Vec2 at = view.WorldToScreen(o.Position());
    const Vec2 extent = art_.font->Measure(label.text, style) + Vec2(style.outline, style.outline) * 2;
    const bool outside = at.x + extent.x < 0 || at.x - extent.x > view.viewport.x ||
                         at.y + extent.y < 0 || at.y - extent.y > view.viewport.y;
    if (!outside) art_.font->Layout(label.text, style, at, art_.fontTexture, list.interface);
}

// Once per picture, naming the first object that asked for it.
void SceneRenderer::ReportMissing(const Object& o, const std::string& what) {
    if (!reported_.insert(what).second) return;
    o.GetScene().GetEngine().Log().Write("error: the atlas has no " + what + " (drawn by " + o.Path() +
                                         "); it is not drawn");
}

}  // namespace ember
