// The bear: a slow, heavy companion that keeps near the player, walking after it from 3 units
// away and standing nearer, and that slams the ground on a fixed cadence. Half a second after
// an attack starts, a shockwave is placed where the bear stands then and hurts every enemy that
// runs into it while it lasts; a roar or a slam sounds and the screen shakes. Later picks of its
// card raise `damage` and `attackDuration` and shorten `startTime`.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"

namespace ember {

class Bear : public Component {
    EMBER_COMPONENT(Bear)
    ObjectRef player;  // the avatar, looked up by tag at set-up
    float speed = 0;   // world units per second

private:
    float distance = 0;  // to the player, measured each frame

public:
    Ref<Animator> anim;        // float parameters "Idle" (1 standing) and "Attack" (1 as one starts)
    TemplateRef shockwave;     // carries an EnemieDamager on its root
    float startTime = 10;      // seconds between two attacks
    float currentTime = 0;     // seconds left before the next attack
    float attackDuration = 0;  // seconds each shockwave lasts
    float damage = 0;          // given to each shockwave
    ObjectRef ss;              // its Shake, tagged "ss"
    TemplateRef audio1;        // the two attack sounds
    TemplateRef audio2;
    int N = 0;  // the sound drawn at the last attack, 1 or 2

    void Start() override;
    void Update() override;
    Routine attack();

private:
    Ref<Sprite> sprite_;  // what the facing flips
};

}  // namespace ember
