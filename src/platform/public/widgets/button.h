// An interface button: a tap (press and release over it) runs its actions, such as the
// upgrade card's pick or the restart.
#pragma once

#include "platform/public/data/event_list.h"
#include "platform/public/objects/component.h"

namespace ember {

class Button : public Component {
    EMBER_COMPONENT(Button)
    EventList onClick;
    bool interactable = true;
    // Held down right now: drawn darker and a little smaller, so a finger feels the press.
    bool pressed = false;
    // What Enter or Space presses on its panel (KeyFocus): drawn with a bright ring.
    bool focused = false;
    // The finger that pressed it, or −1. A button switched off lets go of it: lifted later, even
    // over the button shown again, it does not click.
    int heldBy = -1;

    void Click() const { onClick.Invoke(*this); }
    void OnDisable() override;
};

}  // namespace ember
