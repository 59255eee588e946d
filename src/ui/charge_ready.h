// The charge gauge says what it is: a short label beside its fireball, and once the kills have
// armed the charged shot a glow round the bar that pulses and a label that says so, until the
// shot is fired.
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/ui_image.h"
#include "player/shoot.h"

namespace ember {

class ChargeReady : public Component {
    EMBER_COMPONENT(ChargeReady)
    Ref<Shoot> weapon;
    Ref<UiImage> glow;  // shown while the charged shot is armed
    Ref<Label> label;
    std::string idle = "Charge";     // the label while the kills fill the gauge
    std::string armed = "Charged!";  // and once they have armed the shot
    float pulse = 1.5f;              // glow pulses per second of game time

    void Update() override;
};

}  // namespace ember
