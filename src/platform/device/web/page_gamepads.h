// The browser's gamepads (navigator.getGamepads, in its standard layout) and its vibrations
// (navigator.vibrate on a phone, a gamepad's rumble where the browser offers one). A browser
// that has neither does nothing, and says so through PageCanVibrate.
#pragma once

#include <vector>

#include "platform/device/gamepads.h"
#include "platform/public/engine/haptics.h"

namespace ember {

// Hands every gamepad's state to `pads` and unplugs those gone since the last call.
void ReadPageGamepads(Gamepads& pads, std::vector<DeviceEvent>& out);

bool PageCanVibrate();
void PageVibrate(Buzz buzz);

}  // namespace ember
