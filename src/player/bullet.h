// A fireball. The first enemy it touches takes its damage; it then bursts into sparks, plays
// an impact sound, shakes the screen and goes a tenth of a second later. Until then it flies
// on and hits every further enemy it touches; a charged fireball's circle grows to 5.5 world
// units at its first impact, so it hits everything around it once.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Bullet : public Component {
    EMBER_COMPONENT(Bullet)
    float damage = 0;           // written by the weapon when it fires
    TemplateRef gps;            // the impact's spark burst, an effect (it goes after a second)
    ObjectRef ts;               // the light shake, tagged "tss", found at set-up
    ObjectRef bs;               // the strong shake, tagged "bss", found at set-up
    bool isCharged = false;     // the charged fireball
    int n = 0;                  // the last impact-sound pick, 1 to 3
    TemplateRef fireblla1;      // the three impact sounds, effects (they go after 2 s)
    TemplateRef fireblla2;
    TemplateRef fireblla3;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
