// One of the deer's two hit boxes, switched on for a moment by each strike: an enemy that enters
// it takes the deer's damage if the box is ready; then the box waits out `maxtimer` seconds of
// its own switched-on time before it can hit again.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class DeerDamager : public Component {
    EMBER_COMPONENT(DeerDamager)
    float damage = 0;        // written by the deer every frame
    bool canAttack = false;  // the box may hit now
    float timer = 0;         // cool-down seconds left
    float maxtimer = 0;      // cool-down after a hit, in seconds of switched-on time

    void OnTriggerEnter(Collider& other) override;
    void Update() override;
};

}  // namespace ember
