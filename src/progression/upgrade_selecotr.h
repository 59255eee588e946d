// The upgrade offer: at each level-up it halts the game, shows the offer panel and switches on
// three cards, one per slot, drawn among the nine kinds with equal chance (repeats allowed),
// skipping every kind already picked as often as its cap allows. A card's press applies its
// upgrade and closes the offer (UpgrButton). Each frame it also applies the upgrades requested
// through its request fields, without a card. On the object tagged "US".
#pragma once

#include <array>

#include "platform/public/objects/component.h"
#include "progression/button_script.h"

namespace ember {

class RunReport;

class UpgradeSelecotr : public Component {
    EMBER_COMPONENT(UpgradeSelecotr)
    Ref<ButtonScript> BS;
    // Requests, one per kind in kind order: a 1 is set back to 0 at the next frame step and that
    // kind's upgrade is applied once. Any other value does nothing.
    int maxHealthInt = 0;
    int damageInt = 0;
    int reloadInt = 0;
    int speedInt = 0;
    int bearInt = 0;
    int ratsInt = 0;
    int deerInt = 0;
    int catInt = 0;
    int wolfInt = 0;
    // The kind numbers; the draw uses the fixed numbers 1 to 9, which these equal.
    int maxHealth = 1;
    int damage = 2;
    int reload = 3;
    int speed = 4;
    int bear = 5;
    int rats = 6;
    int deer = 7;
    int cat = 8;
    int wolf = 9;
    int N = 0;             // the kind number drawn last
    int timesChecked = 0;  // cards of the current offer switched on so far; 0 between offers
    // The cards of slot 1 (names ending in u), 2 and 3 (ending in d); fire rate before damage.
    ObjectRef bMaxHealthu, bReloadu, bDamageu, bSpeedu, bBearu, bRatsu, bDeeru, bCatu, bWolfu;
    ObjectRef bMaxHealth, bReload, bDamage, bSpeed, bBear, bRats, bDeer, bCat, bWolf;
    ObjectRef bMaxHealthd, bReloadd, bDamaged, bSpeedd, bBeard, bRatsd, bDeerd, bCatd, bWolfd;
    ObjectRef Canva;   // the offer panel
    ObjectRef canvas;  // kept in the scene data; nothing reads it
    Ref<RunReport> report;  // told of each offer and of the card picked; none: no report

    // Opens an offer; called once per level-up. With every kind at its cap (reachable only
    // through the requests) there is nothing to offer: the game goes on unhalted, the panel shut.
    void Upgrade();
    // The two halves of the draw: a kind number, then its card switched on unless it is capped.
    void GenerateN();
    void CheckN();
    // "delete" in the scene data: all 27 cards off, slot by slot, then the panel. Neither the
    // game speed nor any counter changes.
    void Delete();
    // The run ended with an offer open: the cards go without a pick and the game runs again
    // behind the run's panel. Nothing when no offer is open.
    void Withdraw();

    void Update() override;
    // A card of `kind` was pressed (UpgrButton): the run report hears which of the offer's.
    void CardPicked(UpgradeKind kind);

    // The card of `kind` in slot 0, 1 or 2.
    ObjectRef Card(UpgradeKind kind, int slot) const;

private:
    bool AnyKindLeft() const;
    std::array<UpgradeKind, 3> shown_{};  // what the draw put in each slot, for the run report
};

}  // namespace ember
