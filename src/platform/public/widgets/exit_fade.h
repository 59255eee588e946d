// The screen going dark when a scene is left: once the animator's bool "exit" is set, the
// image's alpha rises from clear to black over `duration` seconds of game time, ahead of the
// delayed load.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/objects/component.h"

namespace ember {

class ExitFade : public Component {
    EMBER_COMPONENT(ExitFade)
    Ref<Animator> anim;
    float duration = 2.5f;  // seconds of game time; the load comes at 3

    void Update() override;
};

}  // namespace ember
