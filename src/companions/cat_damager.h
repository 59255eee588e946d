// One of the cat's two hit boxes, switched on for a moment by each pounce: an enemy that enters
// it takes the cat's damage at once and `secondDamage` `waitToSndDamage` seconds later, unless
// it is dead or gone by then. Every entry is a hit; the cool-down flags are kept but gate
// nothing.
#pragma once

#include "platform/public/components/collider.h"
#include "platform/public/objects/component.h"

namespace ember {

class CatDamager : public Component {
    EMBER_COMPONENT(CatDamager)
    float damage = 0;           // of the first hit, written by the cat every frame
    float secondDamage = 0;     // of the delayed second hit
    Ref<Collider> cool;         // the enemy that entered last
    float waitToSndDamage = 0;  // seconds from the first hit to the second
    bool canAttack = false;     // cleared by a hit, set again once `timer` has run out
    float timer = 0;            // cool-down seconds left
    float maxtimer = 0;         // cool-down length, seconds of switched-on time

    void OnTriggerEnter(Collider& other) override;
    void Update() override;
    void wait();
    Routine WaitToAttack();

private:
    void SecondHit();
};

}  // namespace ember
