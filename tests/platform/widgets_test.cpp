// Interface models: sliders, anchors, and how fingers reach buttons and touch areas.
#include <gtest/gtest.h>

#include "platform/public/widgets/button.h"
#include "platform/public/widgets/pulse.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/touch_area.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/routing/ui_router.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

TEST(Slider, KeepsItsValueWithinTheRangeAndNormalises) {
    TestScene t;
    Slider& s = t.Add<Slider>(t.Make("bar"));
    s.SetMaxValue(20);
    s.SetValue(25);
    EXPECT_EQ(s.Value(), 20);
    EXPECT_EQ(s.NormalizedValue(), 1);
    s.SetValue(-4);
    EXPECT_EQ(s.Value(), 0);
    s.SetValue(5);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.25f);
    s.SetMaxValue(2);
    EXPECT_EQ(s.Value(), 2) << "a lower maximum pulls the value down";
    s.SetMaxValue(0);
    EXPECT_EQ(s.NormalizedValue(), 0) << "an empty range normalises to 0, not to a division by zero";
}

// A warning that beats: brightest and largest as it shows, faint and at its own size half a
// beat on, and back at the height each time it is shown again.
TEST(Pulse, BeatsFromItsHeightEachTimeItIsShown) {
    TestScene t(R"({"objects": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [
      {"name": "Sign", "active": false, "components": {"UiRect": {"size": [80, 60]}, "UiImage": {"color": "#ffffffcc"},
        "Pulse": {"period": 0.4, "lowAlpha": 0.25, "grow": 0.5}}}]}]})");
    Object& sign = *t.Find("Canvas/Sign");
    const auto size = [&] { return sign.Find<UiRect>()->size; };
    const auto alpha = [&] { return sign.Find<UiImage>()->color.a; };
    const float own = 0xcc / 255.0f;
    t.Frames(1);
    sign.SetActive(true);
    t.Frames(1);  // it starts at the height, and this frame's step moves it a little on
    EXPECT_NEAR(size().x, 120, 1.5f);
    EXPECT_NEAR(alpha(), own, 0.02f);
    t.Frames(9);  // half a beat after the switch-on
    EXPECT_NEAR(size().x, 80, 0.01f);
    EXPECT_NEAR(alpha(), own * 0.25f, 1e-4f);
    t.Frames(10);
    EXPECT_NEAR(size().x, 120, 0.01f) << "a beat on";
    t.Frames(5);
    sign.SetActive(false);
    t.Frames(3);
    sign.SetActive(true);
    EXPECT_EQ(size(), Vec2(120, 90)) << "the frame that shows it again draws the height";
    EXPECT_FLOAT_EQ(alpha(), own);
}

// A canvas with a touch area on the lower half and a button on top of it in its top corner.
const char* kUi = R"({"objects": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [
    {"name": "Pad", "components": {
        "UiRect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [540, 480]},
        "Probe": {"name": "pad"},
        "TouchArea": {"onPress": [{"target": "Canvas/Pad", "call": "Probe.Count"}],
                      "onDrag": [{"target": "Canvas/Pad", "call": "Probe.Count"}],
                      "onRelease": [{"target": "Canvas/Pad", "call": "Probe.Count"}]}},
     "children": [{"name": "Pause", "position": [-20, -20], "components": {
        "UiRect": {"anchor": [1, 1], "pivot": [1, 1], "size": [96, 96]},
        "Probe": {"name": "pause"},
        "Button": {"onClick": [{"target": "Canvas/Pad/Pause", "call": "Probe.Count"}]}}}]}]}]})";

TEST(UiLayout, AnchorsPlaceRectanglesInScreenPixelsOnPortraitAndLandscape) {
    TestScene t(kUi);
    const ScreenRect pad = UiRect::Of(*t.Find("Canvas/Pad"))->Rect();
    EXPECT_EQ(pad.min, Vec2(0, 0));
    EXPECT_EQ(pad.size, Vec2(540, 480));
    const ScreenRect pause = UiRect::Of(*t.Find("Canvas/Pad/Pause"))->Rect();
    EXPECT_EQ(pause.min, Vec2(540 - 20 - 96, 480 - 20 - 96));
    t.engine().SetScreenSize({1920, 1080});  // a landscape phone at twice the reference
    const ScreenRect wide = UiRect::Of(*t.Find("Canvas/Pad"))->Rect();
    EXPECT_EQ(wide.size, Vec2(1080, 960));
    EXPECT_EQ(wide.min, Vec2(420, 0));
}

// A phone with a notch and a home bar: the canvas lays out in what they leave, scaled by that
// area's shorter side, and a layer larger than the screen still covers all of it.
TEST(UiLayout, ACanvasLaysOutInTheSafeAreaAndItsLayersStillCoverTheScreen) {
    TestScene t(R"({"objects": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [
        {"name": "Pause", "position": [-10, -10], "components": {
            "UiRect": {"anchor": [1, 1], "pivot": [1, 1], "size": [80, 80]}}},
        {"name": "Stick", "position": [0, 20], "components": {
            "UiRect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [100, 100]}}},
        {"name": "Dim", "components": {"UiRect": {"size": [4000, 4000]}}}]}]})");
    t.engine().SetScreenSize({1200, 2400});
    t.engine().SetSafeInsets({150, 60, 100, 60});  // top, right, bottom, left
    const ScreenRect safe = t.Find("Canvas")->Find<Canvas>()->SafeRect();
    EXPECT_EQ(safe.min, Vec2(60, 100));
    EXPECT_EQ(safe.size, Vec2(1080, 2150));
    EXPECT_EQ(t.Find("Canvas")->Find<Canvas>()->Scale(), 2) << "1080 safe pixels across 540 reference pixels";
    const ScreenRect pause = UiRect::Of(*t.Find("Canvas/Pause"))->Rect();
    EXPECT_EQ(pause.min + pause.size, Vec2(1200 - 60 - 20, 2400 - 150 - 20)) << "clear of the notch";
    EXPECT_EQ(UiRect::Of(*t.Find("Canvas/Stick"))->Rect().min.y, 100 + 40) << "above the home bar";
    const ScreenRect dim = UiRect::Of(*t.Find("Canvas/Dim"))->Rect();
    EXPECT_TRUE(dim.Contains({0, 0}) && dim.Contains({1200, 2400}));
}

// A piece with places for other screens takes the first that fits the screen's shape, and
// goes back as the screen turns.
TEST(UiLayout, APieceTakesTheFirstPlaceThatFitsTheScreensShape) {
    TestScene t(R"({"objects": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [
        {"name": "Ring", "position": [0, 100], "components": {
            "UiRect": {"anchor": [0.5, 0], "size": [100, 100], "places": [
                {"below": 1, "anchor": [0, 0], "shift": [150, -20]}, {"below": 1.5, "anchor": [0.5, 0], "shift": [0, 40]}]}}}]}]})");
    Object& ring = *t.Find("Canvas/Ring");
    const auto centre = [&] { return ring.Position(); };
    t.engine().SetScreenSize({540, 1080});
    EXPECT_EQ(centre(), Vec2(270, 100)) << "a tall phone: its own place";
    t.engine().SetScreenSize({1080, 540});
    EXPECT_EQ(centre(), Vec2(150, 80)) << "landscape: the first place";
    t.engine().SetScreenSize({1080, 1440});
    EXPECT_EQ(centre(), Vec2(540, 2 * (100 + 40))) << "a tablet: the second, its shift scaled with the rest";
    t.engine().SetScreenSize({540, 1080});
    EXPECT_EQ(centre(), Vec2(270, 100)) << "turned back";
}

TEST(UiRouter, TheTopmostElementGetsThePressAndItsFingerKeepsIt) {
    TestScene t(kUi);
    t.Frames(1);
    Probe& pad = *t.Find("Canvas/Pad")->Find<Probe>();
    Probe& pause = *t.Find("Canvas/Pad/Pause")->Find<Probe>();
    PointerRouter& ui = t.engine().Ui();
    auto send = [&](PointerPhase ph, float x, float y, int finger) {
        ui.Queue({ph, {{x, y}, finger}});
        ui.Dispatch(t.scene(), t.engine().GetInput());
    };
    send(PointerPhase::Down, 100, 160, 0);  // on the pad
    send(PointerPhase::Down, 470, 420, 1);  // a second finger on the pause button
    send(PointerPhase::Move, 300, 860, 0);  // dragging far off the pad still drags
    send(PointerPhase::Down, 200, 60, 2);   // a third finger on the held pad is ignored
    EXPECT_EQ(pad.counter, 2);
    EXPECT_TRUE(t.Find("Canvas/Pad/Pause")->Find<Button>()->pressed);
    send(PointerPhase::Up, 470, 420, 1);
    EXPECT_EQ(pause.counter, 1) << "press and release over the button is a tap";
    send(PointerPhase::Up, 300, 860, 0);
    EXPECT_EQ(pad.counter, 3);
    send(PointerPhase::Down, 470, 420, 3);
    send(PointerPhase::Move, 10, 10, 3);
    send(PointerPhase::Up, 10, 10, 3);
    EXPECT_EQ(pause.counter, 1) << "a finger that slides off the button does not tap it";
    EXPECT_EQ(UiRouter::HitTest(t.scene(), {100, 800}), nullptr) << "nothing catches the top half";
}

// A button hidden while a finger holds it (an offer's card closed by a key) lets go: shown again,
// the finger lifting over it does not tap it.
TEST(UiRouter, AButtonHiddenUnderItsFingerLetsGoOfIt) {
    TestScene t(kUi);
    t.Frames(1);
    Object& button = *t.Find("Canvas/Pad/Pause");
    PointerRouter& ui = t.engine().Ui();
    auto send = [&](PointerPhase ph, int finger) {
        ui.Queue({ph, {{470, 420}, finger}});
        ui.Dispatch(t.scene(), t.engine().GetInput());
    };
    send(PointerPhase::Down, 0);
    button.SetActive(false);
    EXPECT_FALSE(button.Find<Button>()->pressed);
    button.SetActive(true);
    send(PointerPhase::Move, 0);
    EXPECT_FALSE(button.Find<Button>()->pressed);
    send(PointerPhase::Up, 0);
    EXPECT_EQ(button.Find<Probe>()->counter, 0);
    send(PointerPhase::Down, 1);
    send(PointerPhase::Up, 1);
    EXPECT_EQ(button.Find<Probe>()->counter, 1) << "a new press taps it";
}

// The joystick's area when the upgrade offer opens over a steering thumb.
TEST(TouchArea, LetGoReleasesAsALiftAndThatFingerReachesItNoMore) {
    TestScene t(kUi);
    t.Frames(1);
    Probe& pad = *t.Find("Canvas/Pad")->Find<Probe>();
    TouchArea& area = *t.Find("Canvas/Pad")->Find<TouchArea>();
    PointerRouter& ui = t.engine().Ui();
    auto send = [&](PointerPhase ph, int finger) {
        ui.Queue({ph, {{100, 160}, finger}});
        ui.Dispatch(t.scene(), t.engine().GetInput());
    };
    send(PointerPhase::Down, 0);
    area.LetGo();
    EXPECT_EQ(pad.counter, 2) << "pressed, then released";
    EXPECT_EQ(area.heldBy, -1);
    send(PointerPhase::Move, 0);
    send(PointerPhase::Up, 0);
    EXPECT_EQ(pad.counter, 2);
    area.LetGo();
    EXPECT_EQ(pad.counter, 2) << "an area no finger holds has nothing to let go";
    send(PointerPhase::Down, 1);
    EXPECT_EQ(pad.counter, 3) << "a new touch takes it";
}

TEST(EventList, AnActionWhoseTargetIsGoneIsSkippedAndReportedOnceWhileTheOthersRun) {
    TestScene t(R"({"objects": [
        {"name": "Panel"},
        {"name": "Gone", "components": {"Probe": {}}},
        {"name": "Restart", "components": {"Probe": {"name": "kept"}, "Button": {"onClick": [
            {"target": "Gone", "call": "Probe.Count"},
            {"target": "Panel", "call": "Object.SetActive", "arg": false},
            {"target": "Restart", "call": "Probe.Count"}]}}}]})");
    t.Frames(1);
    t.scene().Remove(*t.Find("Gone"));
    t.scene().Remove(*t.Find("Panel"));
    t.Frames(1);
    const Button& b = *t.Find("Restart")->Find<Button>();
    b.Click();
    b.Click();
    EXPECT_EQ(t.Find("Restart")->Find<Probe>()->counter, 2) << "the action after the gone ones still runs";
    EXPECT_EQ(t.Log(),
              (std::vector<std::string>{"error: Button on 'Restart': onClick[0] (Probe.Count): its target is "
                                        "gone; the action was skipped (reported once)",
                                        "error: Button on 'Restart': onClick[1] (Object.SetActive): its target "
                                        "is gone; the action was skipped (reported once)"}));
}

}  // namespace
}  // namespace ember::test
