/*
 * Runs the deer on the roaming helpers it shares with the cat, with its own strike test and
 * timings. Update takes the roaming step, then refreshes the damage in both hit boxes. A lock set
 * in OnTriggerStay lets AttackTest start strikes, and waitToEndAttack ends it.
 */
#include "companions/deer.h"

#include "companions/deer_damager.h"
#include "companions/roaming.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
constexpr roaming::Strike kDeerStrike{"DeerAttack", 0.24f, 0.85f, "DeerAnim"};
}  // namespace

EMBER_REFLECT(Deer) {
    type.Field("speed", &Deer::speed)
        .Field("range", &Deer::range)
        .Field("Arange", &Deer::Arange)
        .Field("damage", &Deer::damage)
        .Field("maxDistance", &Deer::maxDistance)
        .Field("wayPoint", &Deer::wayPoint)
        .Field("Player", &Deer::Player)
        .Field("WPisEnemie", &Deer::WPisEnemie)
        .Field("attackColD", &Deer::attackColD)
        .Field("attackColI", &Deer::attackColI)
        .Field("anim", &Deer::anim)
        .Method("SetNewDestination", &Deer::SetNewDestination)
        .Routine("waitToAttack", &Deer::waitToAttack)
        .Routine("waitToEndAttack", &Deer::waitToEndAttack)
        .UsesTag(kPlayer)
        .UsesTag(roaming::kEnemie);
}

void Deer::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    Player = FindWithTag(kPlayer);
    SetNewDestination();
}

void Deer::Update() {
    roaming::Step(*this, *sprite_, [this](float distanceLeft) { AttackTest(distanceLeft); });
    // Copied afresh so that a raise of the deer's damage reaches both boxes; each must carry a
    // DeerDamager.
    attackColD->GetComponent<DeerDamager>()->damage = damage;
    attackColI->GetComponent<DeerDamager>()->damage = damage;
}

// No timer of its own: near a locked enemy a strike starts every frame, and the hit boxes'
// cool-downs decide which of them land.
void Deer::AttackTest(float distanceLeft) {
    if (distanceLeft >= Arange || !WPisEnemie) return;
    // Strikes overlap: at 60 frames a second, a deer that stays in reach has started about 14 more
    // by the time the first one's box opens.
    roaming::StartStrike(*this, kDeerStrike);
}

void Deer::OnTriggerStay(Collider& other) { roaming::LockOn(other, wayPoint, WPisEnemie); }

void Deer::SetNewDestination() { roaming::SetNewDestination(*this); }

// kDeerStrike lasts as long as the program, so a routine still waiting can go on reading it.
Routine Deer::waitToAttack() { return kDeerStrike.OpenHitBox(sprite_, attackColD, attackColI); }

Routine Deer::waitToEndAttack() { return kDeerStrike.EndStrike(anim, WPisEnemie); }

}  // namespace ember
