// A finger the system takes away (focus lost, the app sent to the background) lets go of what it
// held: the joystick's area is released, a held button springs back without a tap.
#include <gtest/gtest.h>

#include "platform/public/widgets/button.h"
#include "platform/public/widgets/touch_area.h"
#include "platform/routing/ui_router.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A pad over the lower half counting its presses, drags and releases; a button above it.
const char* kUi = R"({"objects": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [
    {"name": "Pad", "components": {
        "UiRect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [540, 480]},
        "Probe": {"name": "pad"},
        "TouchArea": {"onPress": [{"target": "Canvas/Pad", "call": "Probe.Count"}],
                      "onDrag": [{"target": "Canvas/Pad", "call": "Probe.Count"}],
                      "onRelease": [{"target": "Canvas/Pad", "call": "Probe.Add", "arg": 100}]}}},
    {"name": "Go", "position": [0, 200], "components": {
        "UiRect": {"size": [200, 100]}, "Probe": {"name": "go"},
        "Button": {"onClick": [{"target": "Canvas/Go", "call": "Probe.Count"}]}}}]}]})";

class PointerCancel : public ::testing::Test {
protected:
    PointerCancel() : t_(kUi) { t_.Frames(1); }
    void Send(PointerPhase phase, Vec2 at, int finger) {
        t_.engine().Ui().Queue({phase, {at, finger}});
        t_.engine().Ui().Dispatch(t_.scene(), t_.engine().GetInput());
    }
    Probe& ProbeOf(const char* path) { return *t_.Find(path)->Find<Probe>(); }

    TestScene t_;
};

TEST_F(PointerCancel, ReleasesTheHeldAreaSoAnotherFingerCanTakeIt) {
    TouchArea& pad = *t_.Find("Canvas/Pad")->Find<TouchArea>();
    Send(PointerPhase::Down, {100, 100}, 1);
    Send(PointerPhase::Cancel, {120, 100}, 1);
    EXPECT_EQ(ProbeOf("Canvas/Pad").counter, 101) << "one press, then the release";
    EXPECT_EQ(pad.heldBy, -1);
    Send(PointerPhase::Move, {150, 100}, 1);
    Send(PointerPhase::Up, {150, 100}, 1);
    EXPECT_EQ(ProbeOf("Canvas/Pad").counter, 101) << "the cancelled finger holds nothing any more";
    Send(PointerPhase::Down, {300, 100}, 2);
    EXPECT_EQ(pad.heldBy, 2);
}

TEST_F(PointerCancel, AHeldButtonSpringsBackWithoutATap) {
    Button& go = *t_.Find("Canvas/Go")->Find<Button>();
    Send(PointerPhase::Down, {270, 680}, 0);
    ASSERT_TRUE(go.pressed);
    Send(PointerPhase::Cancel, {270, 680}, 0);
    EXPECT_FALSE(go.pressed);
    Send(PointerPhase::Up, {270, 680}, 0);
    EXPECT_EQ(ProbeOf("Canvas/Go").counter, 0) << "over the button, yet no tap";
    Send(PointerPhase::Down, {270, 680}, 0);
    Send(PointerPhase::Up, {270, 680}, 0);
    EXPECT_EQ(ProbeOf("Canvas/Go").counter, 1) << "the next finger taps as usual";
}

}  // namespace
}  // namespace ember::test
