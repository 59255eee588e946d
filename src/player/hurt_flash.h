// The mage flashes red when hurt, as the enemies do when the wand hits them: it watches the
// player's life, and every frame that finds it lower than the frame before tints the sprite for
// `duration` seconds of game time. Heals and a hit of nothing do not flash.
#pragma once

#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"
#include "player/player_life.h"

namespace ember {

class HurtFlash : public Component {
    EMBER_COMPONENT(HurtFlash)
    Ref<PlayerLife> life;
    Ref<Sprite> sprite;  // the mage's picture
    Color tint{1, 0.25f, 0.2f, 1};
    float duration = 0.16f;  // seconds of game time

    void Update() override;

private:
    float last_ = 0;  // the life seen at the last frame
    bool seen_ = false;
    float left_ = 0;  // seconds of the flash still to show
};

}  // namespace ember
