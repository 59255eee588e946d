#include "progression/potion.h"

#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"
#include "player/player_life.h"
#include "progression/potions_spawner.h"
#include "report/run_report.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
}  // namespace

EMBER_REFLECT(Potion) { type.UsesTag(kPlayer); }

// Switched off at once, so that a player who steps out and back in within the same frame (at
// the fastest game speed a frame holds many physics steps) drinks it only once.
void Potion::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag(kPlayer)) return;
    const Ref<PlayerLife> pl = other.GetObject().GetComponent<PlayerLife>();
    pl->life += pl->maxlife / 3;
    pl->heal(pl->maxlife / 3);
    const Ref<PotionsSpawner> spawner = GetObject().Parent()->Parent()->GetComponent<PotionsSpawner>();
    spawner->potions -= 1;
    if (RunReport* report = spawner->report.Get()) report->PotionDrunk();
    GetObject().SetActive(false);
    Remove(GetObject());
}

}  // namespace ember
