// What the device layer makes of keys, the mouse and fingers, without a device: raw axes, and
// pointers in drawable pixels counted from the bottom-left corner.
#include <gtest/gtest.h>

#include "platform/device/key_axes.h"
#include "platform/device/pointer_tracker.h"

namespace ember::test {
namespace {

TEST(KeyAxes, ArrowsAndWasdMakeRawAxes) {
    using K = AxisKey;
    // Right and up are +1, left and down are -1. The keys in a row are all down at once, and a row
    // with none gives zero on both axes.
    struct Case {
        std::vector<K> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{K::Left}, -1, 0},
        {{K::D}, 1, 0},
        {{K::W, K::Right}, 1, 1},
        {{K::S}, 0, -1},
        {{K::Left, K::Right}, 0, 0},  // opposite keys cancel
        {{K::Up, K::W}, 0, 1},        // twins count once
        {{K::A, K::Down, K::Left}, -1, -1},
    };
    for (const Case& c : cases) {
        // A fresh KeyAxes for each row, since keys stay down until released and would leak into
        // the next row.
        KeyAxes keys;
        for (K k : c.held) keys.Set(k, true);
        EXPECT_EQ(keys.Axis("Horizontal"), c.horizontal);
        EXPECT_EQ(keys.Axis("Vertical"), c.vertical);
    }
}

TEST(KeyAxes, ReleasingOneTwinKeepsTheOtherAndFocusLossReleasesAll) {
    KeyAxes keys;
    keys.Set(AxisKey::Up, true);
    keys.Set(AxisKey::W, true);
    // Up and W are remembered separately: were they one shared flag, this release would also let
    // go of W.
    keys.Set(AxisKey::Up, false);
    EXPECT_EQ(keys.Vertical(), 1) << "W is still down";
    keys.Set(AxisKey::A, true);
    // W and A are both down here, so both axes have something to clear.
    keys.ReleaseAll();
    EXPECT_EQ(keys.Vertical(), 0);
    EXPECT_EQ(keys.Horizontal(), 0);
    // A name that is neither axis reads as 0 instead of failing.
    EXPECT_EQ(keys.Axis("Jump"), 0);
}

// Kinds are compared as ints so that a mismatch prints as numbers. Positions get a small tolerance
// because they come out of float scaling.
void ExpectEvent(const DeviceEvent& e, DeviceEventKind kind, int pointer, Vec2 position) {
    EXPECT_EQ(int(e.kind), int(kind));
    EXPECT_EQ(e.pointerId, pointer);
    EXPECT_NEAR(e.position.x, position.x, 1e-3f);
    EXPECT_NEAR(e.position.y, position.y, 1e-3f);
}

TEST(PointerTracker, TheMouseIsAFingerWhileItsButtonIsHeld) {
    PointerTracker p;
    // Points are doubled, then y is flipped: (100, 60) becomes (200, 120) from the top, which is
    // 1920 - 120 = 1800 from the bottom.
    p.SetSizes({540, 960}, {1080, 1920});  // a high-DPI screen: two pixels per point
    std::vector<DeviceEvent> out;
    p.MouseMotion({10, 10}, out);
    EXPECT_TRUE(out.empty()) << "hovering is not touching";
    p.MouseButton(true, {100, 60}, out);
    p.MouseButton(true, {100, 60}, out);  // a repeated press changes nothing
    p.MouseMotion({110, 960}, out);
    p.MouseButton(false, {110, 960}, out);
    ASSERT_EQ(out.size(), 3u);
    ExpectEvent(out[0], DeviceEventKind::PointerDown, 0, {200, 1920 - 120});
    ExpectEvent(out[1], DeviceEventKind::PointerMove, 0, {220, 0});  // the window's bottom edge is y 0
    ExpectEvent(out[2], DeviceEventKind::PointerUp, 0, {220, 0});
}

TEST(PointerTracker, FingersGetSmallNumbersInTouchOrderAndReuseThem) {
    PointerTracker p;
    p.SetSizes({540, 960}, {540, 960});
    std::vector<DeviceEvent> out;
    // Finger positions are fractions of the window measured from its top-left: (0.5, 0.25) of 540
    // by 960 is (270, 240), so y is 960 - 240 = 720. Numbers start at 1 because the mouse is 0.
    p.FingerDown(9001, {0.5f, 0.25f}, out);  // the device's own ids are large and arbitrary
    p.FingerDown(42, {0.1f, 0.9f}, out);
    p.FingerMotion(9001, {0.5f, 0.5f}, out);
    p.FingerUp(9001, {0.5f, 0.5f}, out);
    // Finger 42 still holds 2, so the lowest free number is 1.
    p.FingerDown(7, {1, 1}, out);  // takes the lifted finger's number
    p.FingerMotion(555, {0, 0}, out);  // never came down here: ignored
    p.FingerUp(555, {0, 0}, out);
    ASSERT_EQ(out.size(), 5u);
    ExpectEvent(out[0], DeviceEventKind::PointerDown, 1, {270, 720});
    ExpectEvent(out[1], DeviceEventKind::PointerDown, 2, {54, 96});
    ExpectEvent(out[2], DeviceEventKind::PointerMove, 1, {270, 480});
    ExpectEvent(out[3], DeviceEventKind::PointerUp, 1, {270, 480});
    ExpectEvent(out[4], DeviceEventKind::PointerDown, 1, {540, 0});
    EXPECT_EQ(p.HeldCount(), 2);
}

TEST(PointerTracker, CancellingLetsGoOfEveryHeldPointerWithoutATap) {
    PointerTracker p;
    p.SetSizes({540, 960}, {540, 960});
    std::vector<DeviceEvent> out;
    p.MouseButton(true, {10, 950}, out);
    p.FingerDown(3, {0.5f, 0.5f}, out);
    out.clear();
    p.CancelAll(out);
    ASSERT_EQ(out.size(), 2u);
    // CancelAll is given no position, so the events carry the last one known for each pointer, the
    // mouse first.
    ExpectEvent(out[0], DeviceEventKind::PointerCancel, 0, {10, 10});
    ExpectEvent(out[1], DeviceEventKind::PointerCancel, 1, {270, 480});
    out.clear();
    p.FingerUp(3, {0.5f, 0.5f}, out);
    p.MouseButton(false, {10, 950}, out);
    EXPECT_TRUE(out.empty()) << "a cancelled pointer's later release is not reported";
    EXPECT_EQ(p.HeldCount(), 0);
}

}  // namespace
}  // namespace ember::test
