// A touch area: reports a finger's press, each drag with the pointer's screen position, and
// its release. The joystick's area is bound to JoystickMovement's three methods.
#pragma once

#include "platform/public/data/event_list.h"
#include "platform/public/objects/component.h"

namespace ember {

class TouchArea : public Component {
    EMBER_COMPONENT(TouchArea)
    EventList onPress;
    EventList onDrag;  // actions whose method takes a pointer event receive the drag's event
    EventList onRelease;
    // The finger that holds the area, or −1: one finger steers, others are ignored meanwhile.
    int heldBy = -1;

    // Takes the area from its finger, as a lift would (its release actions run): a panel that
    // opens over a steering thumb. That finger's later drags and its lift no longer reach it.
    void LetGo();
    void OnDisable() override;
};

}  // namespace ember
