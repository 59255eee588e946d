#include "companions/wolf.h"

#include "companions/roaming.h"
#include "enemies/enemie_damager.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
const SceneTag kStrongShake("bss");
constexpr float kMoonLife = 2.1f;   // seconds the moon stays and hurts
constexpr float kMoonLands = 1.9f;  // its boom and shake
constexpr float kHowlEnds = 1.4f;   // back to running
constexpr float kHowlSound = 8.0f;  // seconds each sound copy is kept
constexpr float kBoomSound = 3.0f;
}  // namespace

EMBER_REFLECT(Wolf) {
    type.Field("speed", &Wolf::speed)
        .Field("range", &Wolf::range)
        .Field("damage", &Wolf::damage)
        .Field("maxDistance", &Wolf::maxDistance)
        .Field("wayPoint", &Wolf::wayPoint)
        .Field("Player", &Wolf::Player)
        .Field("moon", &Wolf::moon)
        .Field("timer", &Wolf::timer)
        .Field("maxTime", &Wolf::maxTime)
        .Field("anim", &Wolf::anim)
        .Field("ss", &Wolf::ss)
        .Field("audioh", &Wolf::audioh)
        .Field("audiom", &Wolf::audiom)
        .Method("SetNewDestination", &Wolf::SetNewDestination)
        .Method("continueRunning", &Wolf::continueRunning)
        .Routine("audiotop", &Wolf::audiotop)
        .UsesTag(kPlayer)
        .UsesTag(kStrongShake);
}

void Wolf::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    timer = maxTime;
    Player = FindWithTag(kPlayer);
    ss = FindWithTag(kStrongShake)->GetComponent<Shake>();
    SetNewDestination();
}

// It keeps walking while it howls.
void Wolf::Update() {
    timer -= FrameTime();
    if (timer <= 0) Attack();
    roaming::Step(*this, *sprite_);
}

// The moon stays where the player stood, and hits as hard as the wolf did then.
void Wolf::Attack() {
    timer = maxTime;
    anim->Play("WolfAttack");
    const ObjectRef copy = Instantiate(moon, Player->Position());
    EnemieDamager& damager = *copy->GetComponentInChildren<EnemieDamager>();
    damager.damage = damage;
    damager.source = HitSource::Wolf;
    Remove(*copy, kMoonLife);
    StartRoutine(audiotop());
    PlayEffect(audioh, {0, 0}, {kHowlSound});
    Invoke("continueRunning", kHowlEnds);
}

void Wolf::SetNewDestination() { roaming::SetNewDestination(*this); }

Routine Wolf::audiotop() {
    co_await Wait(kMoonLands);
    ss->start = true;
    PlayEffect(audiom, {0, 0}, {kBoomSound});
}

void Wolf::continueRunning() { anim->Play("WolfRun"); }

}  // namespace ember
