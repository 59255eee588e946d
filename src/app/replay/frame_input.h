// What a frame of the simulation consumes from its host, in one piece: the real seconds the
// frame lasted, the device's events in the order they came, the keyboard's axes, the screen's
// insets, and the game speed a host holds (the autopilot's --speed). Every live host hands the
// game its input through ApplyFrameInput, so that what a run record keeps is exactly what the
// game was given, and a replay gives it again the same way.
#pragma once

#include <vector>

#include "platform/device/device.h"
#include "platform/public/input/screen_insets.h"

namespace ember {

class Engine;
class FocusPause;

struct FrameInput {
    float seconds = 0;
    std::vector<DeviceEvent> events;
    Vec2 keys;  // the "Horizontal" and "Vertical" axes
    ScreenInsets insets;
    // Above 0: set before the events whenever the game runs (a pause or an offer's halt stays).
    float heldSpeed = 0;
};

void ApplyFrameInput(const FrameInput& input, Engine& engine, FocusPause& focus);

// A device's frame time in whole microseconds, as the live hosts hand it on: the record then
// keeps it in a few digits and gives back the very same float.
float WholeMicroseconds(double seconds);

}  // namespace ember
