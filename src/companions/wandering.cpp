/*
 * Moves one rat by the shared roaming step and passes its bites to HitEnemie, counted to Rats.
 * Start must find the player before it draws the first waypoint, because the draw reads the
 * player's position.
 */
#include "companions/wandering.h"

#include "companions/roaming.h"
#include "enemies/hit_source.h"
#include "platform/collider.h"

namespace ember {

EMBER_REFLECT(Wandering) {
    type.Field("speed", &Wandering::speed)
        .Field("range", &Wandering::range)
        .Field("damage", &Wandering::damage)
        .Field("maxDistance", &Wandering::maxDistance)
        .Field("wayPoint", &Wandering::wayPoint)
        .Field("Player", &Wandering::Player)
        .Method("SetNewDestination", &Wandering::SetNewDestination);
}

void Wandering::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    Player = FindWithTag("Player");
    SetNewDestination();
}

void Wandering::Update() { roaming::Step(*this, *sprite_); }

void Wandering::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() == "Enemie") HitEnemie(other.GetObject(), damage, HitSource::Rats);
}

// The roaming step calls this member on arrival, so it forwards to the shared draw.
void Wandering::SetNewDestination() { roaming::SetNewDestination(*this); }

}  // namespace ember
