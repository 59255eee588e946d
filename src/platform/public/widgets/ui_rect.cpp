/*
 * Works out where interface elements lie on the screen. Rect places an element's size around its
 * position by the pivot, and AnchorOrigin finds the anchor point in the parent's rectangle. Canvas
 * supplies the safe area and the scale; elements without one fall back to the whole screen and a
 * scale of 1.
 */
#include "platform/public/widgets/ui_rect.h"

#include <algorithm>

#include "platform/public/engine/engine.h"
#include "platform/public/engine/preferences.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(Canvas) { type.Field("referenceShortSide", &Canvas::referenceShortSide).Drawn(); }

EMBER_REFLECT(UiRect) {
    type.Field("anchor", &UiRect::anchor)
        .Field("pivot", &UiRect::pivot)
        .Field("size", &UiRect::size)
        .Field("places", &UiRect::places);
}

ScreenRect SafeScreenRect(Vec2 screen, const ScreenInsets& insets) {
    const Vec2 min{insets.left, insets.bottom};
    const Vec2 size{screen.x - insets.left - insets.right, screen.y - insets.bottom - insets.top};
    // Insets larger than the screen give an empty rectangle, not a negative size.
    return {min, {std::max(size.x, 0.0f), std::max(size.y, 0.0f)}};
}

ScreenRect Canvas::SafeRect() const {
    const Engine& engine = GetScene().GetEngine();
    return SafeScreenRect(engine.ScreenSize(), engine.SafeInsets());
}

float Canvas::Scale() const {
    const Vec2 safe = SafeRect().size;
    const float shortSide = std::min(safe.x, safe.y);
    // The shorter side counts, whichever way the screen is turned: 1080 pixels over a reference of
    // 540 gives 2.
    return referenceShortSide > 0 && shortSide > 0 ? shortSide / referenceShortSide : 1;
}

float Canvas::TextScale() const { return GetScene().GetEngine().Prefs().Get(Preference::TextSize); }

UiRect* UiRect::Of(const Object& o) { return o.Placement() ? dynamic_cast<UiRect*>(o.Placement()) : nullptr; }

const Canvas* UiRect::FindCanvas() const {
    for (const Object* o = &GetObject(); o; o = o->ParentObject())
        if (const Canvas* c = o->Find<Canvas>()) return c;
    return nullptr;
}

float UiRect::Scale() const {
    const Canvas* c = FindCanvas();
    return c ? c->Scale() : 1;
}

ScreenRect UiRect::ParentRect() const {
    const Object* parent = GetObject().ParentObject();
    // Only the direct parent is asked; if it has no UiRect, the canvas's safe area serves,
    // whatever lies further up.
    if (const UiRect* rect = parent ? Of(*parent) : nullptr) return rect->Rect();
    if (const Canvas* c = FindCanvas()) return c->SafeRect();
    return {{0, 0}, GetEngine().ScreenSize()};
}

const ScreenPlace* UiRect::PlaceHere() const {
    if (places.empty()) return nullptr;
    const Canvas* c = FindCanvas();
    const Vec2 screen = c ? c->SafeRect().size : GetEngine().ScreenSize();
    for (const ScreenPlace& place : places)
        if (screen.y < place.below * screen.x) return &place;
    return nullptr;
}

Vec2 UiRect::AnchorOrigin() const {
    const ScreenRect p = ParentRect();
    const ScreenPlace* place = PlaceHere();
    const Vec2 a = place ? place->anchor : anchor;
    // Anchor (0.5, 1) in a parent at (0, 50) sized 1000 by 1850 gives (500, 1900). Only a matching
    // place adds its shift, scaled like the canvas.
    const Vec2 origin{p.min.x + a.x * p.size.x, p.min.y + a.y * p.size.y};
    return place ? origin + place->shift * Scale() : origin;
}

ScreenRect UiRect::Rect() const {
    const Vec2 s = ScreenSize();
    const Vec2 at = GetObject().Position();
    // A 200 by 100 element at (500, 300) with its pivot in the middle starts at (400, 250).
    return {{at.x - pivot.x * s.x, at.y - pivot.y * s.y}, s};
}

}  // namespace ember
