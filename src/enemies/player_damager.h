// Hurts the player on entering its trigger area: a boss's area attack, an arrow.
#pragma once

#include "platform/component.h"

namespace ember {

class PlayerDamager : public Component {
    EMBER_COMPONENT(PlayerDamager)
    float damage = 0;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
