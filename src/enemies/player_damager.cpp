/*
 * Passes one hit with its cause to the player's PlayerLife on entry; the tag is tested first, so
 * the component is looked up only on the player.
 */
#include "enemies/player_damager.h"

#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"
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
