/*
 * Turns the two raw key axes into the shared steering vector each frame, and hands steering back
 * once when the keys go quiet.
 */
#include "player/keyboard_steering.h"

#include "platform/public/engine/engine.h"

namespace ember {

EMBER_REFLECT(KeyboardSteering) {
    type.Field("joystick", &KeyboardSteering::joystick).State("steering", &KeyboardSteering::steering_);
}

void KeyboardSteering::Update() {
    const Input& input = GetEngine().GetInput();
    const Vec2 keys{input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
    const float length = keys.Length();
    if (length > 0) {
        // Keeps diagonals at full speed, not faster: (1, 1) becomes about (0.71, 0.71).
        joystick->joystickVec = keys / length;
        steering_ = true;
    } else if (steering_) {
        joystick->joystickVec = joystick->FingerDirection();
        steering_ = false;
    }
}

}  // namespace ember
