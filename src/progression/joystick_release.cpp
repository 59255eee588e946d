/*
 * Makes the joystick let go whenever this component is enabled.
 */
#include "progression/joystick_release.h"

namespace ember {

EMBER_REFLECT(JoystickRelease) { type.Field("joystick", &JoystickRelease::joystick); }

void JoystickRelease::OnEnable() { joystick->LetGo(); }

}  // namespace ember
