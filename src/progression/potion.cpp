#include "progression/potion.h"

#include "platform/collider.h"
#include "platform/object.h"
#include "player/player_life.h"
#include "progression/potions_spawner.h"

namespace ember {

EMBER_REFLECT(Potion) {}

// Switched off at once, so that a player who steps out and back in within the same frame (at
// the fastest game speed a frame holds many physics steps) drinks it only once.
void Potion::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() != "Player") return;
    const Ref<PlayerLife> pl = other.GetObject().GetComponent<PlayerLife>();
    pl->life += pl->maxlife / 3;
    pl->heal(pl->maxlife / 3);
    GetObject().Parent()->Parent()->GetComponent<PotionsSpawner>()->potions -= 1;
    GetObject().SetActive(false);
    Remove(GetObject());
}

}  // namespace ember
