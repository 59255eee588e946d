/*
 * Hands damage and cause to the PlayerLife of the object that enters, with no cool-down of its
 * own; objects without the player tag are ignored.
 */
#include "enemies/player_damager.h"

#include "platform/collider.h"
#include "platform/object.h"
#include "player/player_life.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
}  // namespace

EMBER_REFLECT(PlayerDamager) { type.Field("damage", &PlayerDamager::damage).Field("cause", &PlayerDamager::cause).UsesTag(kPlayer); }

void PlayerDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().CompareTag(kPlayer)) other.GetObject().GetComponent<PlayerLife>()->HitBy(damage, cause);
}

}  // namespace ember
