// Removes its own object `timpo` seconds of game time after the object first runs: fireballs
// that never hit, spent impact effects.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class AutoDestroyer : public Component {
    EMBER_COMPONENT(AutoDestroyer)
    float timpo = 0;  // seconds of game time

    void Start() override;
};

}  // namespace ember
