// Hurts the player on entering its trigger area: a boss's area attack, an arrow.
#pragma once

#include <string>

#include "platform/public/objects/component.h"

namespace ember {

class PlayerDamager : public Component {
    EMBER_COMPONENT(PlayerDamager)
    float damage = 0;
    std::string cause;  // what the run report counts its hits to: "boss strike", "arrow"

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
