#include "companions/bear.h"

#include "enemies/enemie_damager.h"
#include "platform/public/objects/object.h"
#include "ui/shake.h"

namespace ember {

namespace {
const SceneTag kShake("ss");
const SceneTag kPlayer("Player");
constexpr float kFollowDistance = 3.0f;  // it walks from this far from the player, stands nearer
constexpr float kWindUp = 0.5f;          // seconds from an attack's start to its shockwave
}  // namespace

EMBER_REFLECT(Bear) {
    type.Field("player", &Bear::player)
        .Field("speed", &Bear::speed)
        .State("distance", &Bear::distance)
        .Field("anim", &Bear::anim)
        .Field("shockwave", &Bear::shockwave)
        .Field("startTime", &Bear::startTime)
        .Field("currentTime", &Bear::currentTime)
        .Field("attackDuration", &Bear::attackDuration)
        .Field("damage", &Bear::damage)
        .Field("ss", &Bear::ss)
        .Field("audio1", &Bear::audio1)
        .Field("audio2", &Bear::audio2)
        .Field("N", &Bear::N)
        .Routine("attack", &Bear::attack)
        .UsesTag(kShake)
        .UsesTag(kPlayer);
}

void Bear::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    ss = FindWithTag(kShake);
    player = FindWithTag(kPlayer);
    currentTime = startTime;
}

void Bear::Update() {
    currentTime -= FrameTime();
    Object& self = GetObject();
    const Vec2 target = player->Position();
    distance = Distance(self.Position(), target);
    if (distance >= kFollowDistance) {
        anim->SetFloat("Idle", 0);
        self.SetPosition(MoveTowards(self.Position(), target, speed * FrameTime()));
    } else {
        anim->SetFloat("Idle", 1);
    }
    sprite_->flipX = self.Position().x > target.x;
    if (currentTime > 0) {
        anim->SetFloat("Attack", 0);
        return;
    }
    anim->SetFloat("Attack", 1);
    anim->SetFloat("Idle", 0);
    StartRoutine(attack());
    currentTime = startTime;
}

// The shockwave lands where the bear is at the slam, not where it was when it reared up, and
// hits as hard as the bear does then.
Routine Bear::attack() {
    co_await Wait(kWindUp);
    const Vec2 at = GetObject().Position();
    const ObjectRef wave = Instantiate(shockwave, at);
    EnemieDamager& damager = *wave->GetComponent<EnemieDamager>();
    damager.damage = damage;
    damager.source = HitSource::Bear;
    N = RandomRange(1, 3);
    PlayEffect(N == 1 ? audio1 : audio2, at, {2});
    ss->GetComponent<Shake>()->start = true;
    Remove(*wave, attackDuration);
}

}  // namespace ember
