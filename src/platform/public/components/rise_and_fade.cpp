#include "platform/public/components/rise_and_fade.h"

#include "platform/public/components/sprite.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/label.h"

namespace ember {

EMBER_REFLECT(RiseAndFade) {
    type.Field("speed", &RiseAndFade::speed).Field("duration", &RiseAndFade::duration).State("age", &RiseAndFade::age);
}

void RiseAndFade::Start() {
    label_ = GetObject().Find<Label>();
    sprite_ = GetObject().Find<Sprite>();
}

void RiseAndFade::Update() {
    const float dt = FrameTime();
    age += dt;
    Object& o = GetObject();
    const Vec2 rise(0, speed * dt);
    // A pop-up at the top level (as a damage pop-up is) is placed by its local place alone: the
    // sums of Position and SetPosition with the origin for a parent's place (added as they add
    // it, so that even a -0 comes out the same), without their climbs.
    if (!o.ParentObject() && !o.Placement()) o.SetLocalPosition(Vec2() + o.LocalPosition() + rise);
    else o.SetPosition(o.Position() + rise);
    // Full strength for the first half of its life, then a fade to nothing.
    const float alpha = duration > 0 ? Clamp(2 * (1 - age / duration), 0, 1) : 0;
    if (label_) label_->color.a = alpha;
    if (sprite_) sprite_->tint.a = alpha;
}

}  // namespace ember
