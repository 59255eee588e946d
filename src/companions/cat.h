// The cat: a quick roaming striker. It locks onto an enemy that stays in its area, and when it
// is within `Arange` of it and its strike timer has run out it pounces: 0.1 s later the hit box
// on the side it faces then opens for a moment, and an enemy caught in it takes a hit at once
// and a second one a little later (CatDamager). Between strikes it mews, purrs or hisses every
// 9 to 15 seconds. Later picks raise `speed`, `damage` and `maxDistance`.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"

namespace ember {

class Cat : public Component {
    EMBER_COMPONENT(Cat)
    float speed = 0;          // world units per second
    float range = 0;          // arrival radius
    float Arange = 0;         // strike reach from the locked waypoint
    float damage = 0;         // of the first hit, copied into both hit boxes every frame
    float maxDistance = 0;    // half the side of the waypoint square around the player
    Vec2 wayPoint;            // where it walks to
    ObjectRef Player;         // the avatar, looked up by tag at set-up
    bool WPisEnemie = false;  // locked onto an enemy; cleared only by waitToEndAttack
    ObjectRef attackColD;     // the right-hand hit box, used while the cat faces right
    ObjectRef attackColI;     // the left-hand one
    Ref<Animator> anim;       // plays "CatAttack" and "CatRun"
    float timer = 0;          // seconds before it may strike again; runs on below 0
    float Maxtimer = 0;       // strike cool-down, seconds
    float atimer = 0;         // seconds before the next sound
    TemplateRef audio1;       // its four sounds
    TemplateRef audio2;
    TemplateRef audio3;
    TemplateRef audio4;
    int n = 0;  // the sound drawn last, 1 to 4

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void SetNewDestination();
    Routine waitToAttack();
    Routine waitToEndAttack();

private:
    void AttackTest(float distanceLeft);
    void Sounds();
    Ref<Sprite> sprite_;  // what the facing flips
};

}  // namespace ember
