// The look of the wolf's moon: from where its template places it, high over the spot it strikes,
// it drops faster and faster and lands `fallTime` seconds after it was placed, with the wolf's
// boom and shake. Landing, it goes and its `impact` (the flash and the spray of moonlight) comes
// on. It hurts nobody itself: the moon's area does, from the moment it is placed.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class MoonFall : public Component {
    EMBER_COMPONENT(MoonFall)
    float fallTime = 1.9f;  // seconds of game time until it lands
    ObjectRef impact;       // switched on at the landing
    float age = 0;          // seconds since it was placed

    void Start() override;
    void Update() override;

private:
    float height_ = 0;  // world units over the landing spot at the start
};

}  // namespace ember
