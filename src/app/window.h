// The game in a window: the device's events to the engine, the frame timed by the device's
// clock, the scene drawn and shown, the mixer fed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/device/device.h"

namespace ember {

class Engine;
class RunWatch;

// Plays the engine's active scene until the window is closed or the game quits. `dataDir`
// holds sprites/ and sounds/. The run on is kept in the file `runRecord` as it goes (the
// scene already loaded was seeded with `firstSeed`), and the title offers to resume a run kept
// there. Returns the exit code: 1 when no window can be opened (no display: the message says
// how to run headless instead).
int RunWindow(Engine& engine, const DeviceOptions& options, const std::string& dataDir, const std::string& runRecord,
              std::uint32_t firstSeed);

// Plays a saved run in the window, with its sound and the watch view, until the viewer closes
// it; it stays on its last frame once it has ended or stopped. False, and why in `error`, when
// its state parted from the record's, or no window opens.
bool WatchInWindow(RunWatch& watch, const std::string& dataDir, std::string& error);

}  // namespace ember
