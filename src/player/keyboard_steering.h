// Arrows and WASD steer the avatar as the touch joystick does: while a key is held, the
// joystick's steering value is the keys' direction (a unit vector), so the avatar runs, faces,
// shows its wand and plays its footsteps exactly as under a finger. Letting the keys go stops
// only what they started: a finger still on the joystick steers again in its own direction.
#pragma once

#include "platform/public/objects/component.h"
#include "player/joystick_movement.h"

namespace ember {

class KeyboardSteering : public Component {
    EMBER_COMPONENT(KeyboardSteering)
    Ref<JoystickMovement> joystick;

    void Update() override;

private:
    bool steering_ = false;  // the keys wrote the steering value last
};

}  // namespace ember
