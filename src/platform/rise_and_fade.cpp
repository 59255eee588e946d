#include "platform/rise_and_fade.h"

#include "platform/object.h"
#include "platform/sprite.h"
#include "platform/widgets/label.h"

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
    o.SetPosition(o.Position() + Vec2(0, speed * dt));
    // Full strength for the first half of its life, then a fade to nothing.
    const float alpha = duration > 0 ? Clamp(2 * (1 - age / duration), 0, 1) : 0;
    if (label_) label_->color.a = alpha;
    if (sprite_) sprite_->tint.a = alpha;
}

}  // namespace ember
