#include "player/hurt_flash.h"

namespace ember {

EMBER_REFLECT(HurtFlash) {
    type.Field("life", &HurtFlash::life)
        .Field("sprite", &HurtFlash::sprite)
        .Field("tint", &HurtFlash::tint)
        .Field("duration", &HurtFlash::duration)
        .State("left", &HurtFlash::left_);
}

// The first frame only learns the life: the player's set-up may come after this one's.
void HurtFlash::Update() {
    const float now = life->life;
    if (seen_ && now < last_) {
        left_ = duration;
        sprite->tint = tint;
    } else if (left_ > 0) {
        left_ -= FrameTime();
        if (left_ <= 0) sprite->tint = kWhite;
    }
    last_ = now;
    seen_ = true;
}

}  // namespace ember
