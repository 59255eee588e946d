// An interface button: a tap (press and release over it) runs its actions, such as the
// upgrade card's pick or the restart.
#pragma once

#include "platform/component.h"
#include "platform/event_list.h"

namespace ember {

class Button : public Component {
    EMBER_COMPONENT(Button)
    EventList onClick;
    bool interactable = true;
    // Held down right now: drawn darker and a little smaller, so a finger feels the press.
    bool pressed = false;
    // What Enter or Space presses on its panel (KeyFocus): drawn with a bright ring.
    bool focused = false;

    void Click() const { onClick.Invoke(*this); }
};

}  // namespace ember
