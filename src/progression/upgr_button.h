// On each upgrade card: the card's press is bound in the scene data to the operation of its
// kind, which applies the upgrade (game speed back to 1) and then closes the offer.
#pragma once

#include "platform/public/objects/component.h"
#include "progression/button_script.h"
#include "progression/upgrade_selecotr.h"

namespace ember {

class UpgrButton : public Component {
    EMBER_COMPONENT(UpgrButton)
    Ref<ButtonScript> BS;  // found at set-up, on the object tagged "BS"
    ObjectRef Bs;
    ObjectRef Us;  // the object tagged "US"
    Ref<UpgradeSelecotr> US;

    void Start() override;
    void maxHealth();
    void damage();
    void reload();
    void speed();
    void bear();
    void rats();
    void deer();
    void cat();
    void wolf();

private:
    void Pick(UpgradeKind kind);
};

}  // namespace ember
