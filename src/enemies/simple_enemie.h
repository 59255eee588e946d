// The chasing enemy that every wave is made of, bosses included: it walks straight at the
// player, hurts the player on contact at most every 1.8 seconds, flashes red with a pop-up when
// hit, and dies leaving a blood puddle, a charge point on the weapon and its experience to the
// levels; a boss's death also reaches its BigZ, which moves the waves on.
#pragma once

#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"
#include "shared/words.h"

namespace ember {

class HitPopups;
class PowerUpScript;
class RunReport;
class Shoot;

class SimpleEnemie : public Component {
    EMBER_COMPONENT(SimpleEnemie)
    ObjectRef player;         // the avatar, looked up by tag at set-up
    float speed = 0;          // world units per second

private:
    float distance = 0;       // to the avatar, refreshed each frame before the step

public:
    bool canAttack = true;    // false during the attack cool-down
    float life = 0;           // the boss gauge reads it
    float damage = 0;         // of one contact hit on the player
    Ref<PowerUpScript> pUp;   // the levels, looked up by tag "PowerUp": each kill gives xp
    float xp = 0;             // experience given when killed
    TemplateRef dmgTxt;       // damage pop-up, a number effect (it goes after a second)
    TemplateRef bloodPuddle;  // left at the kill, removed after 2 s
    Ref<Shoot> s;             // the weapon, looked up by tag "shoot": each kill charges it
    bool isbigz = false;      // a boss: its BigZ hears of the kill before it goes
    Ref<RunReport> report;    // the run report, which HitEnemie tells of each hit; none: no report
    Ref<HitPopups> popups;    // the pop-up of each source's hits; none: dmgTxt for every hit

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void Hit(float Damage);
    // A hit whose pop-up shows who dealt it (HitEnemie): Hit is one from no known source.
    void HitBy(float Damage, HitSource source);
    Routine toAttack();
    Routine hitAnim();

private:
    void Die();
    Ref<Sprite> sprite_;  // what the facing flips and the hit tints
};

}  // namespace ember
