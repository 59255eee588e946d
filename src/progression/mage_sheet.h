// The mage's sheet beside the pause panel: the level and the four numbers the plain cards raise
// in one column, each companion with how often its card was picked in the other. Shown while the
// panel shows, and written afresh in every frame it shows.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class ButtonScript;
class PowerUpScript;

class MageSheet : public Component {
    EMBER_COMPONENT(MageSheet)
    ObjectRef panel;        // the sheet shows while this does
    ObjectRef sheet;        // what is shown
    bool wide = false;      // made for a screen wider than tall
    Ref<Label> mage;        // the level, max health, damage, fire rate, speed
    Ref<Label> companions;  // each companion with its pick count
    Ref<PowerUpScript> pUp;
    Ref<ButtonScript> BS;

    void Update() override;
};

}  // namespace ember
