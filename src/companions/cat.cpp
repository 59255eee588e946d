/*
 * Drives the cat with the movement and strike steps of the roaming helpers, adding its own
 * cool-down and sounds. Each frame Update runs the cool-down, then hands AttackTest to the roaming
 * step, which passes it the distance left. OnTriggerStay sets the lock that the test asks for, and
 * waitToEndAttack clears it. Both strike routines work from kCatStrike.
 */
#include "companions/cat.h"

#include "companions/cat_damager.h"
#include "companions/roaming.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
constexpr roaming::Strike kCatStrike{"CatAttack", 0.1f, 0.37f, "CatRun"};
}  // namespace

EMBER_REFLECT(Cat) {
    type.Field("speed", &Cat::speed)
        .Field("range", &Cat::range)
        .Field("Arange", &Cat::Arange)
        .Field("damage", &Cat::damage)
        .Field("maxDistance", &Cat::maxDistance)
        .Field("wayPoint", &Cat::wayPoint)
        .Field("Player", &Cat::Player)
        .Field("WPisEnemie", &Cat::WPisEnemie)
        .Field("attackColD", &Cat::attackColD)
        .Field("attackColI", &Cat::attackColI)
        .Field("anim", &Cat::anim)
        .Field("timer", &Cat::timer)
        .Field("Maxtimer", &Cat::Maxtimer)
        .Field("atimer", &Cat::atimer)
        .Field("audio1", &Cat::audio1)
        .Field("audio2", &Cat::audio2)
        .Field("audio3", &Cat::audio3)
        .Field("audio4", &Cat::audio4)
        .Field("n", &Cat::n)
        .Method("SetNewDestination", &Cat::SetNewDestination)
        .Routine("waitToAttack", &Cat::waitToAttack)
        .Routine("waitToEndAttack", &Cat::waitToEndAttack)
        .UsesTag(kPlayer)
        .UsesTag(roaming::kEnemie);
}

void Cat::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    timer = Maxtimer;
    Player = FindWithTag(kPlayer);
    // Player has to be found first, since the waypoint is picked around the player.
    SetNewDestination();
}

void Cat::Update() {
    timer -= FrameTime();
    roaming::Step(*this, *sprite_, [this](float distanceLeft) { AttackTest(distanceLeft); });
    attackColD->GetComponent<CatDamager>()->damage = damage;
    attackColI->GetComponent<CatDamager>()->damage = damage;
    Sounds();
}

// A timer that ran out while the cat roamed lets it pounce in the first frame it is near a
// locked enemy.
void Cat::AttackTest(float distanceLeft) {
    // With an Arange of 2, a locked cat strikes at 1.9 but not at exactly 2, and a timer of
    // exactly 0 counts as run out.
    if (distanceLeft >= Arange || !WPisEnemie || timer > 0) return;
    roaming::StartStrike(*this, kCatStrike);
    timer = Maxtimer;
}

// Sound copies play at the origin: the game's sound is not placed in the field.
void Cat::Sounds() {
    atimer -= FrameTime();
    if (atimer > 0) return;
    // The upper bound is left out: this draws 1 to 4, and the last branch below stands for 4.
    n = RandomRange(1, 5);
    const TemplateRef& sound = n == 1 ? audio1 : n == 2 ? audio2 : n == 3 ? audio3 : audio4;
    PlayEffect(sound, {0, 0}, {2});
    atimer = static_cast<float>(RandomRange(9, 16));
}

void Cat::OnTriggerStay(Collider& other) { roaming::LockOn(other, wayPoint, WPisEnemie); }

void Cat::SetNewDestination() { roaming::SetNewDestination(*this); }

// The sprite goes in rather than a side, so the facing is read when the box opens, not when the
// strike starts.
Routine Cat::waitToAttack() { return kCatStrike.OpenHitBox(sprite_, attackColD, attackColI); }

Routine Cat::waitToEndAttack() { return kCatStrike.EndStrike(anim, WPisEnemie); }

}  // namespace ember
