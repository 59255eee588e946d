/*
 * Turns a scenario's pad words into a whole controller state, lets the Gamepads translation derive
 * device events from it, applies those to the engine, then sets the steering axes. State,
 * translation and focus persist between calls, so each command changes only what it names. The
 * vibrator half swaps a counting recorder in or out as the engine's haptics.
 */
#include "app/scenario_pad.h"

#include <cstdlib>

#include "app/device_events.h"
#include "platform/public/engine/engine.h"

namespace ember {

namespace {

struct ButtonName {
    const char* name;
    PadButton button;
};

constexpr ButtonName kButtons[] = {
    {"A", kPadSouth}, {"B", kPadEast}, {"Start", kPadStart}, {"Up", kPadUp},
    {"Down", kPadDown}, {"Left", kPadLeft}, {"Right", kPadRight},
};

bool StickValue(const std::string& s, float& out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod reads an empty string as 0 with nothing left over, hence the separate test; "0.5x"
    // stops at the x. The negated range also turns away NaN, which fails both comparisons.
    if (s.empty() || *end != 0 || !(v >= -1 && v <= 1)) return false;
    out = float(v);
    return true;
}

const PadButton* ButtonNamed(const std::string& name) {
    for (const ButtonName& b : kButtons)
        if (name == b.name) return &b.button;
    return nullptr;
}

}  // namespace

std::string ScenarioPad::Drive(const std::vector<std::string>& args, Engine& engine) {
    std::vector<DeviceEvent> events;
    const PadButton* button = args.size() == 2 ? ButtonNamed(args[1]) : nullptr;
    if (args.size() == 3 && args[0] == "stick") {
        Vec2 stick;
        if (!StickValue(args[1], stick.x) || !StickValue(args[2], stick.y))
            return "expected: pad stick X Y, each from -1 to 1";
        // Stored only once both words have parsed, so a bad Y leaves the old stick whole.
        state_.stick = stick;
        pads_.Update(kPad, state_, events);
    } else if (button && (args[0] == "down" || args[0] == "up")) {
        // Other buttons keep their bits: down A, down B, up A leaves B held.
        state_.held = args[0] == "down" ? state_.held | *button : state_.held & ~std::uint32_t(*button);
        pads_.Update(kPad, state_, events);
    } else if (args.size() == 1 && args[0] == "unplug") {
        state_ = {};
        pads_.Unplug(kPad, events);
    } else {
        return "expected: pad stick X Y, pad down BUTTON, pad up BUTTON (A, B, Start, Up, Down, Left, Right) or pad unplug";
    }
    for (const DeviceEvent& e : events) ApplyDeviceEvent(e, engine, focus_);
    // Read after the update, so an unplug refreshes the axes too.
    const Vec2 steering = pads_.Steering();
    engine.GetInput().SetAxis("Horizontal", steering.x);
    engine.GetInput().SetAxis("Vertical", steering.y);
    return {};
}

std::string ScenarioPad::Vibrator(const std::vector<std::string>& args, Engine& engine) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "expected: vibrator on or vibrator off";
    // Both words zero the counts, so read them before "vibrator off".
    recorder_ = {};
    engine.SetHaptics(args[0] == "on" ? &recorder_ : nullptr);
    return {};
}

int ScenarioPad::Vibrations(const std::string& kind) const {
    if (kind == "short") return recorder_.shorts;
    if (kind == "long") return recorder_.longs;
    return -1;
}

}  // namespace ember
