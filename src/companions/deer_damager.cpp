#include "companions/deer_damager.h"

#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"
#include "shared/words.h"

namespace ember {

namespace {
const SceneTag kEnemie("Enemie");
}  // namespace

EMBER_REFLECT(DeerDamager) {
    type.Field("damage", &DeerDamager::damage)
        .Field("canAttack", &DeerDamager::canAttack)
        .Field("timer", &DeerDamager::timer)
        .Field("maxtimer", &DeerDamager::maxtimer)
        .UsesTag(kEnemie);
}

void DeerDamager::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag(kEnemie) || !canAttack) return;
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
