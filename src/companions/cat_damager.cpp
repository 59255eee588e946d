#include "companions/cat_damager.h"

#include "enemies/simple_enemie.h"
#include "platform/public/objects/object.h"
#include "shared/words.h"

namespace ember {

namespace {
const SceneTag kEnemie("Enemie");
}  // namespace

EMBER_REFLECT(CatDamager) {
    type.Field("damage", &CatDamager::damage)
        .Field("secondDamage", &CatDamager::secondDamage)
        .Field("cool", &CatDamager::cool)
        .Field("waitToSndDamage", &CatDamager::waitToSndDamage)
        .Field("canAttack", &CatDamager::canAttack)
        .Field("timer", &CatDamager::timer)
        .Field("maxtimer", &CatDamager::maxtimer)
        .Method("wait", &CatDamager::wait)
        .Routine("WaitToAttack", &CatDamager::WaitToAttack)
        .UsesTag(kEnemie);
}

void CatDamager::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag(kEnemie)) return;
    cool = RefTo(other);
    HitEnemie(other.GetObject(), damage, HitSource::Cat);
    canAttack = false;
    timer = maxtimer;
    Invoke("wait", waitToSndDamage);
}

void CatDamager::Update() {
    if (canAttack) return;
    timer -= FrameTime();
    if (timer <= 0) canAttack = true;
}

// Runs even though the box was switched off long before.
void CatDamager::wait() { SecondHit(); }

// Nothing starts it in the game; it is the second hit in the form of a routine, with its
// development-log lines.
Routine CatDamager::WaitToAttack() {
    Log("a");
    co_await Wait(waitToSndDamage);
    SecondHit();
    Log("b");
}

// The enemy `cool` holds now: one removed since reads empty, and one killed in this frame
// (still in the scene until its end) is not hit, or its kill would count twice.
void CatDamager::SecondHit() {
    const Collider* enemy = cool.Get();
    if (!enemy) return;
    if (enemy->GetObject().GetComponent<SimpleEnemie>()->life <= 0) return;
    HitEnemie(enemy->GetObject(), secondDamage, HitSource::Cat);
}

}  // namespace ember
