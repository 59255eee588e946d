// On the upgrade offer's panel: when the offer opens, the joystick lets go of the thumb that was
// steering. That thumb's later drags and its lift reach neither the joystick nor a card (a card
// takes only a press that starts on it), and after the pick the mage stands until a new touch
// steers.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/touch_area.h"

namespace ember {

class JoystickRelease : public Component {
    EMBER_COMPONENT(JoystickRelease)
    Ref<TouchArea> joystick;

    void OnEnable() override;
};

}  // namespace ember
