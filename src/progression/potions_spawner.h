// Healing potions over time: every `timeToPass` seconds a potion is copied at a random place of
// the field and made a child of this object. `potions` counts those lying on the field; a spawn
// that finds the count at the cap still places its potion, but the spawning then ends for the
// rest of the scene.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class RunReport;

class PotionsSpawner : public Component {
    EMBER_COMPONENT(PotionsSpawner)
    TemplateRef Pot;        // a root object whose child carries the Potion and its trigger area
    float timeToPass = 0;   // seconds of game time from the start of a spawn routine to its spawn
    int potions = 0;        // spawned and not yet picked up
    bool canSpawn = false;  // whether `potions` was below `maxpotions` at the last frame step
    int maxpotions = 0;     // the cap on `potions`
    Ref<RunReport> report;  // told of each potion drunk; none: no report

    void Start() override;
    void Update() override;
    Routine SpawnPot();
};

}  // namespace ember
