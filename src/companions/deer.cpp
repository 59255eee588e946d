#include "companions/deer.h"

#include "companions/deer_damager.h"
#include "companions/roaming.h"

namespace ember {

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
        .Routine("waitToEndAttack", &Deer::waitToEndAttack);
}

void Deer::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    Player = FindWithTag("Player");
    SetNewDestination();
}

void Deer::Update() {
    roaming::Step(*this, *sprite_, [this](float distanceLeft) { AttackTest(distanceLeft); });
    attackColD->GetComponent<DeerDamager>()->damage = damage;
    attackColI->GetComponent<DeerDamager>()->damage = damage;
}

// No timer of its own: near a locked enemy a strike starts every frame, and the hit boxes'
// cool-downs decide which of them land.
void Deer::AttackTest(float distanceLeft) {
    if (distanceLeft >= Arange || !WPisEnemie) return;
    anim->Play("DeerAttack");
    StartRoutine(waitToAttack());
    StartRoutine(waitToEndAttack());
}

void Deer::OnTriggerStay(Collider& other) { roaming::LockOn(other, wayPoint, WPisEnemie); }

void Deer::SetNewDestination() { roaming::SetNewDestination(*this); }

// The box is chosen by the facing when it opens, not when the strike began.
Routine Deer::waitToAttack() {
    co_await Wait(0.24f);
    (sprite_->flipX ? attackColI : attackColD)->SetActive(true);
    co_await Wait(0.01f);
    attackColI->SetActive(false);
    attackColD->SetActive(false);
}

Routine Deer::waitToEndAttack() {
    co_await Wait(0.85f);
    WPisEnemie = false;
    anim->Play("DeerAnim");
}

}  // namespace ember
