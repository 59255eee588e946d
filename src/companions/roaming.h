// The waypoint roaming of the cat, the deer, each rat and the wolf. Each keeps one waypoint,
// drawn at random in a square around the player; it walks straight to it and, once there,
// draws the next one around wherever the player is then, so that the companions drift about the
// player and follow it across the field. The cat and the deer also lock onto an enemy in their
// area: its place becomes the waypoint, and their strikes are tested against it.
//
// Each companion declares the fields itself, in its own order: `speed` (world units per
// second), `range` (the arrival radius), `maxDistance` (half the side of the square), `wayPoint`
// and `Player`, and its own public SetNewDestination() that calls the one here. These steps
// read the fields afresh at every call, so a change from an upgrade counts at once.
#pragma once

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

}  // namespace ember::roaming
