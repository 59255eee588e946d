// The deer: a quick roaming charger. While an enemy stays in its area it locks onto it and runs
// at it, and in every frame it is within `Arange` of its locked waypoint it strikes: 0.24 s
// later the hit box on the side it faces then opens for a moment. How often a strike lands is
// the hit boxes' own cool-down (DeerDamager). Later picks raise `speed`, `damage` and
// `maxDistance`.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"

namespace ember {

class Deer : public Component {
    EMBER_COMPONENT(Deer)
    float speed = 0;          // world units per second
    float range = 0;          // arrival radius
    float Arange = 0;         // strike reach from the locked waypoint
    float damage = 0;         // of one hit, copied into both hit boxes every frame
    float maxDistance = 0;    // half the side of the waypoint square around the player
    Vec2 wayPoint;            // where it walks to
    ObjectRef Player;         // the avatar, looked up by tag at set-up
    bool WPisEnemie = false;  // locked onto an enemy; cleared only by waitToEndAttack
    ObjectRef attackColD;     // the right-hand hit box, used while the deer faces right
    ObjectRef attackColI;     // the left-hand one
    Ref<Animator> anim;       // plays "DeerAttack" and "DeerAnim"

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void SetNewDestination();
    Routine waitToAttack();
    Routine waitToEndAttack();

private:
    void AttackTest(float distanceLeft);
    Ref<Sprite> sprite_;  // what the facing flips
};

}  // namespace ember
