// Game controllers as the events the game already understands: the left stick (and the d-pad)
// steer as the arrow keys do, the d-pad moves the ring of a shown panel, A (Cross) presses what
// the ring is on, B (Circle) and Start are Back. Each backend reads its controllers' state once
// a frame (SDL's game controllers, the browser's gamepads) and hands it here, where presses
// become events on their way down only: a button already held when a panel opens never presses
// on it. A controller unplugged says so once, so that the run pauses as for a lost focus.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/key_axes.h"

namespace ember {

// The buttons the game reads, in the layout of the common controllers.
enum PadButton : std::uint32_t {
    kPadSouth = 1u << 0,  // A, Cross
    kPadEast = 1u << 1,   // B, Circle
    kPadStart = 1u << 2,
    kPadUp = 1u << 3,     // the d-pad
    kPadDown = 1u << 4,
    kPadLeft = 1u << 5,
    kPadRight = 1u << 6,
};

struct PadState {
    Vec2 stick;              // the left stick, −1..1 each way, y up
    std::uint32_t held = 0;  // PadButton bits
};

class Gamepads {
public:
    // How far the stick must lean before it steers, as a fraction of its reach: a stick at rest
    // never sits at exactly 0.
    static constexpr float kDeadZone = 0.25f;

    // The controller `pad` (the device's own id) as it is now: a button going down gives its
    // event. A pad never seen before is plugged in.
    void Update(int pad, const PadState& now, std::vector<DeviceEvent>& out);
    // The controller went away: a ControllerLost event, and whatever it held is let go.
    void Unplug(int pad, std::vector<DeviceEvent>& out);

    // The steering of every controller together, each axis −1..1: 0 inside the dead zone, full
    // at the rim, in steps of a thousandth so that a stick's tremble does not fill a run record.
    Vec2 Steering() const;
    // The ids of the controllers plugged in.
    std::vector<int> Plugged() const;

private:
    std::map<int, PadState> pads_;
};

// Device::Axis: the keys' axis and the controllers' together, kept within −1..1.
float SteeringAxis(const KeyAxes& keys, const Gamepads& pads, std::string_view name);

// The stick's lean beyond the dead zone, rescaled so that the dead zone's edge is 0 and the rim 1.
Vec2 StickSteering(Vec2 stick);

}  // namespace ember
