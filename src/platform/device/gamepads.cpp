/*
 * Keeps the last state of each controller: Update compares the new buttons with it to find fresh
 * presses, and Steering sums what is stored, so a pad erased by Unplug stops steering at once.
 */
#include "platform/device/gamepads.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

struct ButtonEvent {
    PadButton button;
    DeviceEventKind kind;
};

constexpr ButtonEvent kButtonEvents[] = {
    {kPadSouth, DeviceEventKind::Confirm},      {kPadEast, DeviceEventKind::Back},
    {kPadStart, DeviceEventKind::Back},         {kPadUp, DeviceEventKind::FocusPrevious},
    {kPadLeft, DeviceEventKind::FocusPrevious}, {kPadDown, DeviceEventKind::FocusNext},
    {kPadRight, DeviceEventKind::FocusNext},
};

float Thousandths(float v) { return std::round(v * 1000) / 1000; }

Vec2 DpadSteering(std::uint32_t held) {
    const auto on = [&](PadButton b) { return (held & b) ? 1.0f : 0.0f; };
    return {on(kPadRight) - on(kPadLeft), on(kPadUp) - on(kPadDown)};
}

}  // namespace

Vec2 StickSteering(Vec2 stick) {
    const float lean = stick.Length();
    // Written as a negation so that a lean that is not a number gives no steering either.
    if (!(lean > Gamepads::kDeadZone)) return {};
    const float reach = std::min((lean - Gamepads::kDeadZone) / (1 - Gamepads::kDeadZone), 1.0f);
    // Dividing by the lean keeps the direction and replaces the length: a lean of 0.625 gives
    // (0.625 − 0.25) / 0.75 = 0.5.
    return stick * (reach / lean);
}

void Gamepads::Update(int pad, const PadState& now, std::vector<DeviceEvent>& out) {
    // A new pad is created here with nothing held, so a button already down at its first update
    // counts as a press. Must be read before the state is replaced below.
    const std::uint32_t before = pads_[pad].held;
    for (const ButtonEvent& b : kButtonEvents)
        if ((now.held & b.button) && !(before & b.button)) out.push_back({b.kind, 0, {}, {}});
    pads_[pad] = now;
}

void Gamepads::Unplug(int pad, std::vector<DeviceEvent>& out) {
    // An unknown pad, or a second unplug, gives no event.
    if (!pads_.erase(pad)) return;
    out.push_back({DeviceEventKind::ControllerLost, 0, {}, {}});
}

std::vector<int> Gamepads::Plugged() const {
    std::vector<int> ids;
    for (const auto& [id, state] : pads_) ids.push_back(id);
    return ids;
}

Vec2 Gamepads::Steering() const {
    Vec2 sum;
    for (const auto& [id, state] : pads_) sum = sum + StickSteering(state.stick) + DpadSteering(state.held);
    return {Thousandths(std::clamp(sum.x, -1.0f, 1.0f)), Thousandths(std::clamp(sum.y, -1.0f, 1.0f))};
}

float SteeringAxis(const KeyAxes& keys, const Gamepads& pads, std::string_view name) {
    const Vec2 steering = pads.Steering();
    const float pad = name == "Horizontal" ? steering.x : name == "Vertical" ? steering.y : 0;
    return std::clamp(keys.Axis(name) + pad, -1.0f, 1.0f);
}

}  // namespace ember
