#include "enemies/simple_enemie.h"

#include "enemies/hit_popups.h"
#include "platform/public/components/collider.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "player/shoot.h"
#include "progression/power_up_script.h"
#include "report/run_report.h"
#include "shared/roles.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
const SceneTag kShoot("shoot");
const SceneTag kPowerUp("PowerUp");
}  // namespace

EMBER_REFLECT(SimpleEnemie) {
    type.Field("player", &SimpleEnemie::player)
        .Field("speed", &SimpleEnemie::speed)
        .State("distance", &SimpleEnemie::distance)
        .Field("canAttack", &SimpleEnemie::canAttack)
        .Field("life", &SimpleEnemie::life)
        .Field("damage", &SimpleEnemie::damage)
        .Field("pUp", &SimpleEnemie::pUp)
        .Field("xp", &SimpleEnemie::xp)
        .Field("dmgTxt", &SimpleEnemie::dmgTxt)
        .Field("bloodPuddle", &SimpleEnemie::bloodPuddle)
        .Field("s", &SimpleEnemie::s)
        .Field("isbigz", &SimpleEnemie::isbigz)
        .Field("report", &SimpleEnemie::report)
        .Field("popups", &SimpleEnemie::popups)
        .Method("Hit", &SimpleEnemie::Hit)
        .Routine("toAttack", &SimpleEnemie::toAttack)
        .Routine("hitAnim", &SimpleEnemie::hitAnim)
        .UsesTag(kPlayer)
        .UsesTag(kShoot)
        .UsesTag(kPowerUp);
}

void SimpleEnemie::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    player = FindWithTag(kPlayer);
    pUp = FindWithTag(kPowerUp)->GetComponent<PowerUpScript>();
    s = FindWithTag(kShoot)->GetComponent<Shoot>();
}

// The chase: straight at the avatar, landing on it when within reach, never overshooting. It
// reads the avatar's position even after the avatar was switched off at its death.
void SimpleEnemie::Update() {
    Object& self = GetObject();
    const Vec2 target = player->Position();
    const Vec2 from = self.Position();
    distance = Distance(from, target);
    const Vec2 at = MoveTowards(from, target, speed * FrameTime());
    self.SetPosition(at);
    sprite_->flipX = at.x > target.x;
}

void SimpleEnemie::OnTriggerStay(Collider& other) {
    if (!other.GetObject().CompareTag(kPlayer) || !canAttack) return;
    if (RunReport* r = report.Get()) r->MageTouched();
    other.GetObject().GetComponent<PlayerLife>()->HitBy(damage, GetObject().Name());
    canAttack = false;
    StartRoutine(toAttack());
}

Routine SimpleEnemie::toAttack() {
    co_await Wait(1.8f);
    canAttack = true;
}

void SimpleEnemie::Hit(float Damage) { HitBy(Damage, HitSource::None); }

void SimpleEnemie::HitBy(float Damage, HitSource source) {
    life -= Damage;
    sprite_->tint = {1, 0, 0, 1};
    StartRoutine(hitAnim());
    const HitPopups* looks = popups.Get();
    ShowPopUp(*this, looks ? looks->For(source, dmgTxt) : dmgTxt, GetObject().Position() + Vec2(0, 0.3f), Damage,
              looks ? looks->apart.Get() : nullptr);
    if (life <= 0) Die();
}

// The kill: a charge point for the weapon, the experience, a blood puddle, and for a boss the
// hook that hides its gauge and moves the waves on, while the boss is still all there. A second
// killing hit in the same frame, before the removal, counts the kill again.
void SimpleEnemie::Die() {
    s->current += 1;
    pUp->getXp(xp);
    const ObjectRef puddle = Instantiate(bloodPuddle, GetObject().Position());
    Remove(*puddle, 2);
    if (BossDeath* boss = isbigz ? FindRole<BossDeath>(GetObject()) : nullptr) boss->die();
    Remove(GetObject());
}

Routine SimpleEnemie::hitAnim() {
    co_await Wait(0.16f);
    sprite_->tint = kWhite;
}

}  // namespace ember
