#include "progression/potions_spawner.h"

#include "platform/public/objects/object.h"
#include "report/run_report.h"

namespace ember {

EMBER_REFLECT(PotionsSpawner) {
    type.Field("Pot", &PotionsSpawner::Pot)
        .Field("timeToPass", &PotionsSpawner::timeToPass)
        .Field("potions", &PotionsSpawner::potions)
        .Field("canSpawn", &PotionsSpawner::canSpawn)
        .Field("maxpotions", &PotionsSpawner::maxpotions)
        .Field("report", &PotionsSpawner::report)
        .Routine("SpawnPot", &PotionsSpawner::SpawnPot);
}

void PotionsSpawner::Start() { StartRoutine("SpawnPot"); }

void PotionsSpawner::Update() { canSpawn = potions < maxpotions; }

// Potions land anywhere in the square from (−60, −60) to (59, 59), on whole units, wherever the
// player is. The cap is read as the last frame step left it, before this spawn is counted.
Routine PotionsSpawner::SpawnPot() {
    co_await Wait(timeToPass);
    const int x = RandomRange(-60, 60);
    const int y = RandomRange(-60, 60);
    const ObjectRef copy = Instantiate(Pot, {static_cast<float>(x), static_cast<float>(y)});
    copy->SetParent(&GetObject());
    const bool goOn = canSpawn;
    potions += 1;
    if (goOn) StartRoutine(SpawnPot());
}

}  // namespace ember
