/*
 * Hands one frame's input to the engine, the held speed first, then the events in order, then
 * insets and key axes; also rounds frame times.
 */
#include "app/replay/frame_input.h"

#include <cmath>

#include "app/device_events.h"
#include "platform/public/engine/engine.h"

namespace ember {

void ApplyFrameInput(const FrameInput& input, Engine& engine, FocusPause& focus) {
    if (input.heldSpeed > 0 && engine.Clock().Speed() > 0) engine.Clock().SetSpeed(input.heldSpeed);
    for (const DeviceEvent& e : input.events) ApplyDeviceEvent(e, engine, focus);
    engine.SetSafeInsets(input.insets);
    Input& axes = engine.GetInput();
    axes.SetAxis("Horizontal", input.keys.x);
    axes.SetAxis("Vertical", input.keys.y);
}

float WholeMicroseconds(double seconds) {
    // Written as a negation so that NaN gives 0 too.
    if (!(seconds > 0)) return 0;
    return float(std::round(seconds * 1e6) / 1e6);
}

}  // namespace ember
