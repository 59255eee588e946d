// The level's mage, weapon, levels, interface and upgrade offer, without the wave director: the
// offers come from the experience a test hands out.
#pragma once

#include <array>

#include "progression/button_script.h"
#include "progression/power_up_script.h"
#include "progression/upgrade_selecotr.h"
#include "support/test_scene.h"

namespace ember::test {

class OfferScene {
public:
    OfferScene();

    TestScene t;
    ButtonScript& bs() { return *t.Find("Upgrades")->Find<ButtonScript>(); }
    UpgradeSelecotr& us() { return *t.Find("Offer")->Find<UpgradeSelecotr>(); }
    PowerUpScript& levels() { return *t.Find("Levels")->Find<PowerUpScript>(); }
    Object& panel() { return *t.Find("UpgradeCanvas/Panel"); }

    // The card the offer shows in slot 0, 1 or 2, or null; and its kind.
    Object* Shown(int slot);
    UpgradeKind ShownKind(int slot);
    // How many of the 27 cards are on.
    int CardsOn();
    // The sum of the nine pick counters; all nine set at once, in kind order.
    int Picks();
    void SetPicks(const std::array<int, kUpgradeKinds>& picks);
    // Gives the next level-up's experience and runs the frame that opens the offer.
    void LevelUp();
};

}  // namespace ember::test
