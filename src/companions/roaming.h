// The waypoint roaming of the cat, the deer, each rat and the wolf. Each keeps one waypoint,
// drawn at random in a square around the player; it walks straight to it and, once there,
// draws the next one around wherever the player is then, so that the companions drift about the
// player and follow it across the field. The cat and the deer also lock onto an enemy in their
// area: its place becomes the waypoint, and their strikes are tested against it; a strike is
// the same for both, only its times and animation states differ.
//
// Each companion declares the fields itself, in its own order: `speed` (world units per
// second), `range` (the arrival radius), `maxDistance` (half the side of the square), `wayPoint`
// and `Player`, and its own public SetNewDestination() that calls the one here; a striker also
// `WPisEnemie`, `attackColD`, `attackColI`, `anim` and its routines waitToAttack() and
// waitToEndAttack(). These steps read the fields afresh at every call, so a change from an
// upgrade counts at once.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"
#include "platform/public/objects/object.h"

namespace ember::roaming {

// The enemy lock's tag: the cat and the deer name it in their reflection lists.
inline const SceneTag kEnemie("Enemie");

// A new waypoint in the square around the player where it stands now: x drawn first, then y,
// each from −maxDistance to +maxDistance.
template <class Companion>
void SetNewDestination(Companion& c) {
    const float a = c.RandomRange(-c.maxDistance, c.maxDistance);
    const float b = c.RandomRange(-c.maxDistance, c.maxDistance);
    const Vec2 player = c.Player->Position();
    c.wayPoint = {player.x + a, player.y + b};
}

// One frame of roaming: the step towards the waypoint; `attackTest` with the distance left from
// the new place (the cat's and the deer's strike); the arrival test, strictly inside `range`;
// the facing, which a waypoint just drawn already decides.
template <class Companion, class AttackTest>
void Step(Companion& c, Sprite& sprite, AttackTest&& attackTest) {
    Object& self = c.GetObject();
    const Vec2 at = MoveTowards(self.Position(), c.wayPoint, c.speed * c.FrameTime());
    self.SetPosition(at);
    attackTest(Distance(at, c.wayPoint));
    if (Distance(at, c.wayPoint) < c.range) c.SetNewDestination();
    sprite.flipX = at.x > c.wayPoint.x;
}

template <class Companion>
void Step(Companion& c, Sprite& sprite) {
    Step(c, sprite, [](float) {});
}

// The enemy lock, for each collider that stays in the area in a physics step: an enemy's place
// becomes the waypoint, so the last one reported in the step wins.
void LockOn(const Collider& other, Vec2& wayPoint, bool& WPisEnemie);

// How a striker's strike goes: the animation state it plays as it starts; `open` seconds after
// the start, the hit box on the side it faces then opens for 0.01 s; `end` seconds after the
// start, the lock is let go and `run` plays.
struct Strike {
    const char* attack;
    float open;
    float end;
    const char* run;

    // The striker's two routines. The box is chosen by the facing when it opens, not when the
    // strike began. Members, not free functions: clang's sanitizer build cannot lay out a free
    // coroutine's parts beside the function-type check it adds to free functions.
    Routine OpenHitBox(const Ref<Sprite>& sprite, const ObjectRef& right, const ObjectRef& left) const;
    Routine EndStrike(const Ref<Animator>& anim, bool& WPisEnemie) const;
};

// Starts a strike: its animation, then its two routines (the striker's own, by their names).
template <class Striker>
void StartStrike(Striker& c, const Strike& strike) {
    c.anim->Play(strike.attack);
    c.StartRoutine(c.waitToAttack());
    c.StartRoutine(c.waitToEndAttack());
}

}  // namespace ember::roaming
