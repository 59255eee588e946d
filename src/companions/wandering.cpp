/*
 * Moves a rat through the shared roaming steps and reports its bites to HitEnemie under the rats'
 * name.
 */
#include "companions/wandering.h"

#include "companions/roaming.h"
#include "platform/public/components/collider.h"
#include "shared/words.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
const SceneTag kEnemie("Enemie");
}  // namespace

EMBER_REFLECT(Wandering) {
    type.Field("speed", &Wandering::speed)
        .Field("range", &Wandering::range)
        .Field("damage", &Wandering::damage)
        .Field("maxDistance", &Wandering::maxDistance)
        .Field("wayPoint", &Wandering::wayPoint)
        .Field("Player", &Wandering::Player)
        .Method("SetNewDestination", &Wandering::SetNewDestination)
        .UsesTag(kPlayer)
        .UsesTag(kEnemie);
}

void Wandering::Start() {
    sprite_ = GetObject().GetComponentInChildren<Sprite>();
    Player = FindWithTag(kPlayer);
    // Needs the player found just above, since the waypoint is drawn around its position.
    SetNewDestination();
}

void Wandering::Update() { roaming::Step(*this, *sprite_); }

void Wandering::OnTriggerEnter(Collider& other) {
    // `damage` is read at each entry, so a raise by RatParent counts from the next bite on.
    if (other.GetObject().CompareTag(kEnemie)) HitEnemie(other.GetObject(), damage, HitSource::Rats);
}

void Wandering::SetNewDestination() { roaming::SetNewDestination(*this); }

}  // namespace ember
