// The wolf: it roams about the player and never chases enemies; on a fixed cadence it howls
// and calls the moon down where the player stands. The moon hurts every enemy that enters it
// in its 2.1 seconds; at 1.9 s it lands with a boom and a strong shake. Later picks raise
// `speed` and `damage` and shorten `maxTime`.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"
#include "ui/shake.h"

namespace ember {

class Wolf : public Component {
    EMBER_COMPONENT(Wolf)
    float speed = 0;        // world units per second
    float range = 0;        // arrival radius
    float damage = 0;       // given to each moon
    float maxDistance = 0;  // half the side of the waypoint square around the player
    Vec2 wayPoint;          // where it walks to
    ObjectRef Player;       // the avatar, looked up by tag at set-up
    TemplateRef moon;       // carries an EnemieDamager on itself or on a child
    float timer = 0;        // seconds left before the next attack
    float maxTime = 0;      // seconds between two attacks
    Ref<Animator> anim;     // plays "WolfAttack" and "WolfRun"
    Ref<Shake> ss;          // the strong shake, tagged "bss"
    TemplateRef audioh;     // the howl, at the attack
    TemplateRef audiom;     // the moon's boom, 1.9 s later

    void Start() override;
    void Update() override;
    void SetNewDestination();
    Routine audiotop();
    void continueRunning();

private:
    void Attack();
    Ref<Sprite> sprite_;  // what the facing flips
};

}  // namespace ember
