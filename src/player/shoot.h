// The weapon, on the object tagged "shoot" whose trigger area is its range. The player never
// aims: in the first physics step after its cool-down in which an enemy stays in range, the
// weapon points at the first one reported and fires. Kills fill a charge counter; a full
// counter makes the next shot a charged fireball with 1.5 times the damage.
#pragma once

#include "platform/public/objects/component.h"
#include "player/healthbarscript.h"

namespace ember {

class Shoot : public Component {
    EMBER_COMPONENT(Shoot)
    ObjectRef Enemie;           // the enemy last shot at; nothing else reads it
    TemplateRef bullet;         // the normal fireball: a Bullet, a Body and a trigger collider
    TemplateRef bbullet;        // the charged fireball: its Bullet has isCharged set
    ObjectRef Shootpoint;       // where fireballs and firing sounds appear
    // Launch force per world unit of distance to the target: the push is Force × Direction for
    // one physics step, so every fireball takes about mass / (Force × step) seconds to get
    // where its target stood, near or far.
    float Force = 0;

private:
    Vec2 Direction;             // the last shot's: its enemy's area's middle minus the Shootpoint, not normalised

public:
    float Range = 0;            // for the level editor's range circle only; play ignores it
    float FireRate = 0;         // shots per second; raised by the fire-rate upgrade
    float damage = 0;           // of a normal fireball, read when it is fired
    float bdamage = 0;          // of the last charged shot: damage × 1.5

private:
    float nextTimeToFire = 0;   // game time after which the next shot may fire

public:
    TemplateRef fireblla1;      // the three firing sounds, one picked per shot
    TemplateRef fireblla2;
    TemplateRef fireblla3;
    int n = 0;                  // the last firing-sound pick, 1 to 3
    float max = 0;              // kills that arm a charged shot
    float current = 0;          // kills counted toward it; each kill adds 1
    bool isCharged = false;     // the next shot is a charged one
    Ref<healthbarscript> hbScript;  // the charge gauge

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void Shot();
    void add(float ammount);
};

}  // namespace ember
