#include "enemies/simple_enemie.h"

#include "platform/collider.h"
#include "platform/object.h"
#include "player/damage_txt.h"
#include "player/player_life.h"

namespace ember {

EMBER_REFLECT(SimpleEnemie) {
    type.Field("player", &SimpleEnemie::player)
        .Field("speed", &SimpleEnemie::speed)
        .State("distance", &SimpleEnemie::distance)
        .Field("canAttack", &SimpleEnemie::canAttack)
        .Field("life", &SimpleEnemie::life)
        .Field("damage", &SimpleEnemie::damage)
        .Field("xp", &SimpleEnemie::xp)
        .Field("dmgTxt", &SimpleEnemie::dmgTxt)
        .Field("bloodPuddle", &SimpleEnemie::bloodPuddle)
        .Field("isbigz", &SimpleEnemie::isbigz)
        .Method("Hit", &SimpleEnemie::Hit)
        .Routine("toAttack", &SimpleEnemie::toAttack)
        .Routine("hitAnim", &SimpleEnemie::hitAnim);
}

void SimpleEnemie::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    player = FindWithTag("Player");
}

// The chase: straight at the avatar, landing on it when within reach, never overshooting. It
// reads the avatar's position even after the avatar was switched off at its death.
void SimpleEnemie::Update() {
    Object& self = GetObject();
    const Vec2 target = player->Position();
    distance = Distance(self.Position(), target);
    const Vec2 at = MoveTowards(self.Position(), target, speed * FrameTime());
    self.SetPosition(at);
    sprite_->flipX = at.x > target.x;
}

void SimpleEnemie::OnTriggerStay(Collider& other) {
    if (other.GetObject().Tag() != "Player" || !canAttack) return;
    other.GetObject().GetComponent<PlayerLife>()->Hit(damage);
    canAttack = false;
    StartRoutine(toAttack());
}

Routine SimpleEnemie::toAttack() {
    co_await Wait(1.8f);
    canAttack = true;
}

void SimpleEnemie::Hit(float Damage) {
    life -= Damage;
    sprite_->tint = {1, 0, 0, 1};
    StartRoutine(hitAnim());
    const Vec2 at = GetObject().Position();
    const ObjectRef popUp = Instantiate(dmgTxt, at + Vec2(0, 0.3f));
    popUp->GetComponent<DamageTxt>()->damage = Damage;
    Remove(*popUp, 1);
    if (life <= 0) Die();
}

void SimpleEnemie::Die() {
    const ObjectRef puddle = Instantiate(bloodPuddle, GetObject().Position());
    Remove(*puddle, 2);
    Remove(GetObject());
}

Routine SimpleEnemie::hitAnim() {
    co_await Wait(0.16f);
    sprite_->tint = kWhite;
}

}  // namespace ember
