#include "player/bullet.h"

#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"
#include "shared/roles.h"
#include "shared/words.h"

namespace ember {

namespace {
const SceneTag kEnemie("Enemie");
const SceneTag kLightShake("tss");
const SceneTag kStrongShake("bss");
}  // namespace

EMBER_REFLECT(Bullet) {
    type.Field("damage", &Bullet::damage)
        .Field("gps", &Bullet::gps)
        .Field("ts", &Bullet::ts)
        .Field("bs", &Bullet::bs)
        .Field("isCharged", &Bullet::isCharged)
        .Field("n", &Bullet::n)
        .Field("fireblla1", &Bullet::fireblla1)
        .Field("fireblla2", &Bullet::fireblla2)
        .Field("fireblla3", &Bullet::fireblla3)
        .UsesTag(kEnemie)
        .UsesTag(kLightShake)
        .UsesTag(kStrongShake);
}

void Bullet::Start() {
    ts = FindWithTag(kLightShake);
    bs = FindWithTag(kStrongShake);
}

// Scenery, the avatar and companions are flown through. Each impact asks again for the
// removal 0.1 s later; the first one asked is the one that takes it away.
void Bullet::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag(kEnemie)) return;
    HitEnemie(other.GetObject(), damage, isCharged ? HitSource::ChargedFireball : HitSource::Fireball);
    // The sparks' second counts from their start, as their own timer did when they were copies.
    PlayEffect(gps, GetObject().Position(), {.seconds = 1, .fromStart = true});
    n = RandomRange(1, 4);
    PlayEffect(n == 1 ? fireblla1 : n == 2 ? fireblla2 : fireblla3, {0, 0}, {2});
    if (isCharged) {
        RequestShake(bs);
        GetObject().GetComponent<CircleCollider>()->SetRadius(5.5f);
    } else {
        RequestShake(ts);
    }
    Remove(GetObject(), 0.1f);
}

}  // namespace ember
