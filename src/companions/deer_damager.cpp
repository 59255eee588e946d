#include "companions/deer_damager.h"

#include "enemies/hit_source.h"
#include "platform/collider.h"
#include "platform/object.h"

namespace ember {

EMBER_REFLECT(DeerDamager) {
    type.Field("damage", &DeerDamager::damage)
        .Field("canAttack", &DeerDamager::canAttack)
        .Field("timer", &DeerDamager::timer)
        .Field("maxtimer", &DeerDamager::maxtimer);
}

void DeerDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() != "Enemie" || !canAttack) return;
    HitEnemie(other.GetObject(), damage, HitSource::Deer);
    canAttack = false;
    timer = maxtimer;
}

// A switched-off box runs no frame step: the cool-down runs down only while the box is open.
void DeerDamager::Update() {
    if (canAttack) return;
    timer -= FrameTime();
    if (timer <= 0) canAttack = true;
}

}  // namespace ember
