// The offer and the player's hands. When the offer opens, the joystick lets go of the thumb
// that was steering: its later drags and its lift reach neither the joystick nor a card, and
// after the pick the mage stands until a new touch steers. Keys pick too: 1, 2 or 3 takes the
// card of that slot; the arrows move a focus ring along the slots and Enter takes the card under
// it. A key counts only once the card takes presses, as a finger would.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/widgets/touch_area.h"

namespace ember {

class UpgradeCard;

class OfferControls : public Component {
    EMBER_COMPONENT(OfferControls)
    Ref<TouchArea> joystick;
    std::vector<ObjectRef> slots;  // top to bottom; the card shown in each is its active child

    void OnEnable() override;
    void Update() override;

private:
    UpgradeCard* ShownCard(int slot) const;
    void Pick(int slot);
    void MoveFocus(int step);
    int focus_ = -1;  // the slot under the ring; −1: no arrow pressed yet in this offer
};

}  // namespace ember
