/*
 * Loads the level from included JSON parts and gives tests short ways to read and drive its
 * upgrade offer. Reads go through the live cards and pick counters, so results hold only for the
 * current frame. LevelUp opens an offer; SetPicks before it decides which kinds are already used
 * up.
 */
#include "offer_scene.h"

#include "platform/public/objects/object.h"
#include "progression/upgrade_card.h"

namespace ember::test {

namespace {

const char* kLevel = R"({
  "layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "Companion", "EnemyHit", "PlayerHit",
                       "Pickup", "Scenery"],
             "reports": [["Enemy", "Player"], ["Weapon", "Enemy"], ["Fireball", "Enemy"]]},
  "include": ["level/avatar.json", "level/weapon.json", "level/progression.json", "level/interface.json", "shared/settings.json",
              "level/upgrades.json", "level/music.json", "level/enemies.json", "level/companions.json"]})";

}  // namespace

OfferScene::OfferScene() : t(kLevel) { t.Frames(1); }

// Slots count from 0 but their objects are named from 1, so slot 2 looks under Slot3. Null when no
// active child there holds an UpgradeCard.
Object* OfferScene::Shown(int slot) {
    for (Object* card : t.Find("UpgradeCanvas/Panel/Cards/Slot" + std::to_string(slot + 1))->Children())
        if (card->ActiveSelf() && card->Find<UpgradeCard>()) return card;
    return nullptr;
}

// Needs a card on show in that slot, since Shown's result is used directly.
UpgradeKind OfferScene::ShownKind(int slot) { return Shown(slot)->Find<UpgradeCard>()->kind; }

int OfferScene::CardsOn() {
    int on = 0;
    // Each active card adds 1, over three slots of every kind.
    for (int slot = 0; slot < 3; ++slot)
        for (int kind = 0; kind < kUpgradeKinds; ++kind)
            on += us().Card(UpgradeKind(kind), slot)->ActiveSelf();
    return on;
}

int OfferScene::Picks() {
    int picks = 0;
    for (int kind = 0; kind < kUpgradeKinds; ++kind) picks += bs().Picks(UpgradeKind(kind));
    return picks;
}

void OfferScene::SetPicks(const std::array<int, kUpgradeKinds>& picks) {
    ButtonScript& b = bs();
    // Must stay in UpgradeKind order: tests index the array by kind, and a new kind needs its
    // pointer here.
    int* counters[] = {&b.timesMaxHealth, &b.timesDamage, &b.timesReload, &b.timesSpeed, &b.timesBear,
                       &b.timesRats,      &b.timesDeer,   &b.timesCat,    &b.timesWolf};
    for (std::size_t k = 0; k < picks.size(); ++k) *counters[k] = picks[k];
}

void OfferScene::LevelUp() {
    PowerUpScript& l = levels();
    // At level 1 this hands out Threshold(2).
    l.getXp(l.Threshold(l.currentlvl + 1));
    t.Frames(1);
}

}  // namespace ember::test
