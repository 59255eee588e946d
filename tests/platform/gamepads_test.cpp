// What the device layer makes of game controllers: the stick's steering (dead zone, full at the
// rim), a button's press only on its way down, the d-pad both steering and moving a panel's
// ring, and an unplugged controller said once and let go of.
#include "platform/device/gamepads.h"

#include <gtest/gtest.h>

namespace ember::test {
namespace {

using K = DeviceEventKind;

std::vector<K> Kinds(const std::vector<DeviceEvent>& events) {
    std::vector<K> out;
    for (const DeviceEvent& e : events) out.push_back(e.kind);
    return out;
}

TEST(Gamepads, TheStickSteersOutsideItsDeadZoneAndFullyAtTheRim) {
    struct Case {
        Vec2 stick;
        Vec2 steering;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{0.2f, -0.1f}, {0, 0}},       // a stick at rest trembles inside the dead zone
        {{0.25f, 0}, {0, 0}},          // the zone's edge
        {{0.625f, 0}, {0.5f, 0}},      // halfway from the edge to the rim
        {{0, -1}, {0, -1}},            // y up, as the game counts
        {{1, 1}, {0.707f, 0.707f}},    // a square stick's corner reaches no further than the rim
        {{0.3333f, 0.3333f}, {0.209f, 0.209f}},  // in thousandths, so a record stays short
    };
    for (const Case& c : cases) {
        Gamepads pads;
        std::vector<DeviceEvent> events;
        pads.Update(3, {c.stick, 0}, events);
        EXPECT_EQ(pads.Steering(), c.steering) << c.stick.x << ", " << c.stick.y;
        EXPECT_TRUE(events.empty()) << "the stick gives no events";
    }
}

TEST(Gamepads, AButtonPressesOnItsWayDownOnly) {
    Gamepads pads;
    std::vector<DeviceEvent> events;
    // First seen with A held: a press (a browser shows a gamepad only once a button goes down).
    pads.Update(0, {{}, kPadSouth}, events);
    pads.Update(0, {{}, kPadSouth}, events);  // still held
    pads.Update(0, {{}, 0}, events);
    pads.Update(0, {{}, kPadSouth | kPadEast}, events);
    pads.Update(0, {{}, kPadStart}, events);
    EXPECT_EQ(Kinds(events), (std::vector<K>{K::Confirm, K::Confirm, K::Back, K::Back}));
}

TEST(Gamepads, TheDpadMovesTheRingAndSteersAsTheArrowKeysDo) {
    Gamepads pads;
    std::vector<DeviceEvent> events;
    pads.Update(0, {{}, kPadDown}, events);
    pads.Update(0, {{}, kPadRight | kPadDown}, events);
    pads.Update(0, {{}, kPadUp}, events);
    pads.Update(0, {{}, kPadLeft | kPadUp}, events);
    EXPECT_EQ(Kinds(events), (std::vector<K>{K::FocusNext, K::FocusNext, K::FocusPrevious, K::FocusPrevious}));
    EXPECT_EQ(pads.Steering(), Vec2(-1, 1));
    KeyAxes keys;
    keys.Set(AxisKey::Right, true);
    EXPECT_EQ(SteeringAxis(keys, pads, "Horizontal"), 0) << "a key and the d-pad the other way cancel";
    keys.Set(AxisKey::Up, true);
    EXPECT_EQ(SteeringAxis(keys, pads, "Vertical"), 1) << "kept within -1..1";
}

TEST(Gamepads, UnpluggingSaysSoOnceAndLetsGoOfTheStick) {
    Gamepads pads;
    std::vector<DeviceEvent> events;
    pads.Update(1, {{1, 0}, 0}, events);
    pads.Update(2, {{0, 0.5f}, 0}, events);
    pads.Unplug(1, events);
    pads.Unplug(1, events);
    pads.Unplug(7, events);  // never plugged in
    EXPECT_EQ(Kinds(events), std::vector<K>{K::ControllerLost});
    EXPECT_EQ(pads.Steering(), Vec2(0, 0.333f)) << "the other controller still steers";
    EXPECT_EQ(pads.Plugged(), std::vector<int>{2});
    events.clear();
    pads.Update(1, {{}, kPadSouth}, events);  // plugged in again, A held
    EXPECT_EQ(Kinds(events), std::vector<K>{K::Confirm});
}

}  // namespace
}  // namespace ember::test
