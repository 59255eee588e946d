#include "platform/render/scene_interface.h"

#include <algorithm>
#include <set>

#include "platform/public/objects/object.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/render/nine_slice.h"
#include "platform/render/scene_renderer.h"

namespace ember {

namespace {

// How the held buttons above an element move it: p' = p * scale + offset, colours times shade.
struct Press {
    float scale = 1;
    Vec2 offset;
    float shade = 1;

    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    ScreenRect Apply(const ScreenRect& r) const { return {Apply(r.min), r.size * scale}; }
    Color Apply(Color c) const { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }
    // This press, then a held button's shrink about `centre` (in this press's coordinates).
    Press Holding(Vec2 centre) const {
        const Vec2 shrink = centre * (1 - kPressedSize);
        return {scale * kPressedSize, shrink * scale + offset, shade * kPressedShade};
    }
};

// The slider's left end is this much darker than its colour: the bar looks lit from the right,
// where it grows.
constexpr float kFillShadeLeft = 0.6f;

struct CanvasWalk {
    const SceneArt& art;
    float scale;      // the canvas scale: screen pixels per reference pixel
    float textScale;  // the player's text size
    std::vector<ScreenQuad>& out;
    std::set<const Object*> fills;  // the fill rectangles of the sliders met so far
};

Vec2 Centre(const ScreenRect& r) { return r.min + r.size * 0.5f; }

void AddImage(const UiImage& image, const ScreenRect& r, const Press& press, bool held, bool fill,
              CanvasWalk& walk) {
    ScreenQuad q;
    q.texture = walk.art.atlasTexture;
    q.min = r.min;
    q.size = r.size;
    q.tint = press.Apply(image.color);
    if (q.tint.a <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    if (image.sprite.empty()) {
        q.region = walk.art.atlas->White().pixels;
        if (fill) {
            q.gradient = true;
            q.tintRight = q.tint;
            q.tint = Press{1, {}, kFillShadeLeft}.Apply(q.tint);
        }
        walk.out.push_back(q);
        return;
    }
    // A held button shows its sprite's "down" picture when the art has one.
    const Atlas& atlas = *walk.art.atlas;
    const AtlasRegion* frame = held ? atlas.Find(image.sprite, "down", 0) : nullptr;
    if (!frame) frame = atlas.Find(image.sprite, "", 0);
    if (!frame) return;
    q.region = frame->pixels;
    const bool sliced = std::any_of(std::begin(frame->border), std::end(frame->border), [](int b) { return b > 0; });
    if (sliced) AddNineSlice(q, frame->border, kBorderScale * walk.scale * press.scale, walk.out);
    else walk.out.push_back(q);
}

// The focus ring: a bright frame just outside a focused button's rectangle, `kFocusRing`
// reference pixels thick.
void AddFocusRing(const ScreenRect& r, CanvasWalk& walk) {
    const float w = kFocusRing * walk.scale;
    const Vec2 lo = r.min - Vec2(2 * w, 2 * w);
    const Vec2 size = r.size + Vec2(4 * w, 4 * w);
    ScreenQuad q;
    q.texture = walk.art.atlasTexture;
    q.region = walk.art.atlas->White().pixels;
    q.tint = kFocusColour;
    const ScreenRect sides[] = {{lo, {size.x, w}},
                                {{lo.x, lo.y + size.y - w}, {size.x, w}},
                                {lo, {w, size.y}},
                                {{lo.x + size.x - w, lo.y}, {w, size.y}}};
    for (const ScreenRect& side : sides) {
        q.min = side.min;
        q.size = side.size;
        walk.out.push_back(q);
    }
}

// `laid`: the label's rectangle as laid out; `r`: as a held button above it draws it.
void AddText(const Label& label, const ScreenRect& laid, const ScreenRect& r, const Press& press, CanvasWalk& walk) {
    const Font* font = walk.art.font;
    if (!font || !font->Loaded() || label.text.empty()) return;
    const float size = LabelPixelSize(label, laid, walk.scale, walk.textScale, *font);
    TextStyle style = LabelTextStyle(label, size * press.scale);
    style.color = press.Apply(style.color);
    if (style.color.a <= 0) return;
    style.wrapWidth = r.size.x;
    float x = r.min.x + r.size.x * 0.5f;
    if (style.align == TextAlign::Left) x = r.min.x;
    if (style.align == TextAlign::Right) x = r.min.x + r.size.x;
    font->Layout(label.text, style, {x, Centre(r).y}, walk.art.fontTexture, walk.out);
}

void AddElement(const Object& o, Press press, CanvasWalk& walk) {
    if (!o.ActiveInHierarchy()) return;
    if (const UiRect* rect = UiRect::Of(o)) {
        const ScreenRect laid = rect->Rect();
        const Button* button = o.Find<Button>();
        const bool held = button && button->pressed;
        if (held) press = press.Holding(Centre(laid));
        const ScreenRect r = press.Apply(laid);
        if (const Slider* slider = o.Find<Slider>())
            if (const Object* fill = slider->fillRect.Get()) walk.fills.insert(fill);
        if (button && button->focused && !held) AddFocusRing(r, walk);
        if (const UiImage* image = o.Find<UiImage>()) AddImage(*image, r, press, held, walk.fills.count(&o) > 0, walk);
        if (const Label* label = o.Find<Label>()) AddText(*label, laid, r, press, walk);
    }
    for (const Object* child : o.Children()) AddElement(*child, press, walk);
}

}  // namespace

void AddCanvas(const Object& canvas, const SceneArt& art, std::vector<ScreenQuad>& out) {
    const Canvas* c = canvas.Find<Canvas>();
    CanvasWalk walk{art, c ? c->Scale() : 1, c ? c->TextScale() : 1, out, {}};
    AddElement(canvas, Press{}, walk);
}

float LabelPixelSize(const Label& label, const ScreenRect& r, float scale, float textScale, const Font& font) {
    const float base = label.fontSize * scale;
    // A twentieth of the text size at a time: a handful of measures for the few labels that
    // are short of room.
    const float step = base * 0.05f;
    TextStyle style;
    style.wrapWidth = r.size.x;
    for (style.size = base * textScale; style.size > base + step * 0.5f; style.size -= step) {
        const Vec2 extent = font.Measure(label.text, style);
        constexpr float kRounding = 0.5f;  // pixels: a rectangle exactly a line high holds that line
        if (extent.x <= r.size.x + kRounding && extent.y <= r.size.y + kRounding) return style.size;
    }
    return base;
}

TextStyle LabelTextStyle(const Label& label, float pixelSize) { return LabelTextStyle(label, pixelSize, label.color.a); }

TextStyle LabelTextStyle(const Label& label, float pixelSize, float alpha) {
    TextStyle style;
    style.size = pixelSize;
    style.color = label.color;
    style.color.a = alpha;
    style.align = label.align;
    if (label.outline) {
        // About a fifteenth of the line height: clear at 20 pixels, not blobby at 90.
        style.outline = std::max(1.0f, pixelSize / 15);
        style.outlineColor.a *= alpha;
    }
    if (label.shadow) {
        style.shadow = Vec2(1, -1) * std::max(1.0f, pixelSize / 10);
        style.shadowColor.a *= label.color.a;
    }
    return style;
}

}  // namespace ember
