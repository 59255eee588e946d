#include "enemies/player_damager.h"

#include "platform/collider.h"
#include "platform/object.h"
#include "player/player_life.h"

namespace ember {

EMBER_REFLECT(PlayerDamager) { type.Field("damage", &PlayerDamager::damage).Field("cause", &PlayerDamager::cause); }

void PlayerDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() == "Player") other.GetObject().GetComponent<PlayerLife>()->HitBy(damage, cause);
}

}  // namespace ember
