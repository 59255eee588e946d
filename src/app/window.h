// The game in a window: the device's events to the engine, the frame timed by the device's
// clock, the scene drawn and shown, the mixer fed.
#pragma once

#include <string>

#include "platform/device/device.h"

namespace ember {

class Engine;

// Plays the engine's active scene until the window is closed or the game quits. `dataDir`
// holds sprites/ and sounds/. Returns the exit code: 1 when no window can be opened (no
// display: the message says how to run headless instead).
int RunWindow(Engine& engine, const DeviceOptions& options, const std::string& dataDir);

}  // namespace ember
