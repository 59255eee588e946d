#include "player/shoot.h"

#include "platform/public/components/body.h"
#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"
#include "player/bullet.h"

namespace ember {

namespace {
const SceneTag kEnemie("Enemie");
}  // namespace

EMBER_REFLECT(Shoot) {
    type.Field("Enemie", &Shoot::Enemie)
        .Field("bullet", &Shoot::bullet)
        .Field("bbullet", &Shoot::bbullet)
        .Field("Shootpoint", &Shoot::Shootpoint)
        .Field("Force", &Shoot::Force)
        .State("Direction", &Shoot::Direction)
        .Field("Range", &Shoot::Range)
        .Field("FireRate", &Shoot::FireRate)
        .Field("damage", &Shoot::damage)
        .Field("bdamage", &Shoot::bdamage)
        .State("nextTimeToFire", &Shoot::nextTimeToFire)
        .Field("fireblla1", &Shoot::fireblla1)
        .Field("fireblla2", &Shoot::fireblla2)
        .Field("fireblla3", &Shoot::fireblla3)
        .Field("n", &Shoot::n)
        .Field("max", &Shoot::max)
        .Field("current", &Shoot::current)
        .Field("isCharged", &Shoot::isCharged)
        .Field("hbScript", &Shoot::hbScript)
        .Method("Shot", &Shoot::Shot)
        .Method("add", &Shoot::add)
        .UsesTag(kEnemie);
}

void Shoot::Start() { current = 0; }

// A counter that fills again before the charged shot is fired still arms only one.
void Shoot::Update() {
    if (current >= max) {
        current = 0;
        isCharged = true;
    }
    hbScript->SetHealth(current);
}

// No ranking of targets: the first enemy reported once the cool-down is over is the one shot.
// Until then a report changes nothing, so it is not read: in a crowd the range hears every
// enemy each step, and reading each one's object only to note it would cost more than the rest
// of the frame. The aim runs from where the fireball leaves, the wand's tip, to the middle of
// the area the range saw. Aimed from the weapon's own place at the enemy's feet, a fireball from
// a tip held higher flew beside that line, above it: an enemy keeping pace with the mage
// alongside ran into it when the mage ran up and away from it when the mage ran down.
void Shoot::OnTriggerStay(Collider& other) {
    const float now = static_cast<float>(GameTime());
    if (now <= nextTimeToFire) return;
    Object& target = other.GetObject();
    if (!target.CompareTag(kEnemie)) return;
    Enemie = target.Handle();
    Direction = other.Centre() - Shootpoint->Position();
    nextTimeToFire = now + 1 / FireRate;
    Shot();
}

namespace {

// The push acts during the copy's first physics step, so its body is made now.
void Launch(const ObjectRef& fireball, Vec2 force) {
    Body& body = *fireball->GetComponent<Body>();
    body.Ensure();
    body.AddForce(force);
}

}  // namespace

void Shoot::Shot() {
    const Vec2 at = Shootpoint->Position();
    if (isCharged) {
        const ObjectRef fireball = Instantiate(bbullet, at);
        Launch(fireball, Force * Direction);
        bdamage = damage * 1.5f;
        fireball->GetComponent<Bullet>()->damage = bdamage;
        isCharged = false;
    } else {
        const ObjectRef fireball = Instantiate(bullet, at);
        Launch(fireball, Force * Direction);
        fireball->GetComponent<Bullet>()->damage = damage;
    }
    n = RandomRange(1, 4);
    PlayEffect(n == 1 ? fireblla1 : n == 2 ? fireblla2 : fireblla3, at, {2});
}

void Shoot::add(float ammount) { current += ammount; }

}  // namespace ember
