// What the device reports, handed to the game: fingers, the mouse and the keys that pick on a
// panel to the interface, a new
// window size to the layout, the back button to the scene's pause, the player leaving and
// coming back to the focus pause, a closed window to the quit. The same for every device, and
// testable without one.
#pragma once

#include "platform/device/device.h"

namespace ember {

class Engine;
class FocusPause;

void ApplyDeviceEvent(const DeviceEvent& e, Engine& engine, FocusPause& focus);

// The back button (Escape on a desktop): the scene's pause shows its panel, as the pause button
// does, when the scene has one and the game runs with the panel hidden; anything else ignores it.
void PressBack(Engine& engine);

}  // namespace ember
