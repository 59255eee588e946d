// Device events reaching the game: fingers to the interface (a cancelled one lets go without a
// tap), the window size to the layout, Back and the panel keys to the shown panel or the scene's
// pause, the player's absence to the pause panel and the focus pause, an unplugged controller to
// the pause panel, a closed window to the quit.
#include "app/device_events.h"

#include <gtest/gtest.h>

#include "app/focus_pause.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/key_focus.h"
#include "platform/public/widgets/touch_area.h"
#include "platform/public/widgets/ui_rect.h"
#include "player/contador.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A level's bones: a pause with its hidden panel (Resume, which Back presses, and a button that
// counts taps), the survival clock, a pad that counts presses and releases, and a button that
// counts taps.
const char* kScene = R"({"objects": [
  {"name": "Game", "components": {"Pause": {"panel": "Canvas/PausePanel"}}},
  {"name": "Clock", "components": {"Label": {}, "Contador": {"textoTiempo": "Clock"}}},
  {"name": "Canvas", "components": {"Canvas": {}}, "children": [
    {"name": "Pad", "components": {
      "UiRect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [540, 400]}, "Probe": {"name": "pad"},
      "TouchArea": {"onPress": [{"target": "Canvas/Pad", "call": "Probe.Count"}],
                    "onRelease": [{"target": "Canvas/Pad", "call": "Probe.Add", "arg": 100}]}}},
    {"name": "Go", "position": [0, 300], "components": {
      "UiRect": {"size": [200, 100]}, "Probe": {"name": "go"},
      "Button": {"onClick": [{"target": "Canvas/Go", "call": "Probe.Count"}]}}},
    {"name": "PausePanel", "active": false, "components": {"UiRect": {"size": [400, 400]},
      "KeyFocus": {"back": "Canvas/PausePanel/Resume"}}, "children": [
      {"name": "Resume", "position": [0, 60], "components": {"UiRect": {"size": [200, 80]},
        "Button": {"onClick": [{"target": "Game", "call": "Pause.Unpause"},
                               {"target": "Canvas/PausePanel", "call": "Object.SetActive", "arg": false}]}}},
      {"name": "Other", "position": [0, -60], "components": {"UiRect": {"size": [200, 80]},
        "Probe": {"name": "other"}, "Button": {"onClick": [{"target": "Canvas/PausePanel/Other", "call": "Probe.Count"}]}}}]}]}]})";

class DeviceEvents : public ::testing::Test {
protected:
    DeviceEvents() : t_(kScene) { t_.Frames(1); }
    void Apply(DeviceEventKind kind, Vec2 position = {}, int pointer = 0, Vec2 size = {}) {
        ApplyDeviceEvent({kind, pointer, position, size}, t_.engine(), focus_);
    }
    int Count(const char* path) { return t_.Find(path)->Find<Probe>()->counter; }
    bool Panel() { return t_.Find("Canvas/PausePanel")->ActiveSelf(); }
    float Speed() { return t_.engine().Clock().Speed(); }

    TestScene t_;
    FocusPause focus_;
};

TEST_F(DeviceEvents, FingersReachTheInterfaceAtTheNextFrame) {
    Apply(DeviceEventKind::PointerDown, {270, 780}, 2);
    Apply(DeviceEventKind::PointerUp, {270, 780}, 2);
    Apply(DeviceEventKind::PointerDown, {100, 100}, 1);
    EXPECT_EQ(Count("Canvas/Go"), 0) << "queued, not yet delivered";
    t_.Frames(1);
    EXPECT_EQ(Count("Canvas/Go"), 1) << "a tap on the button";
    EXPECT_EQ(Count("Canvas/Pad"), 1) << "a press on the pad";
    Apply(DeviceEventKind::PointerCancel, {100, 100}, 1);
    Apply(DeviceEventKind::PointerDown, {270, 780}, 0);
    Apply(DeviceEventKind::PointerCancel, {270, 780}, 0);
    t_.Frames(1);
    EXPECT_EQ(Count("Canvas/Pad"), 101) << "the cancelled finger let go of the pad";
    EXPECT_EQ(t_.Find("Canvas/Pad")->Find<TouchArea>()->heldBy, -1);
    EXPECT_EQ(Count("Canvas/Go"), 1) << "a cancelled press is no tap";
    EXPECT_FALSE(t_.Find("Canvas/Go")->Find<Button>()->pressed);
}

TEST_F(DeviceEvents, BackPausesTheRunAndBackAgainOnThePausePanelResumesIt) {
    ASSERT_TRUE(RunIsOn(t_.engine()));
    Apply(DeviceEventKind::Back);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(Panel());
    EXPECT_TRUE(RunIsOn(t_.engine())) << "paused, not over";
    Apply(DeviceEventKind::Back);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(Panel());
}

TEST_F(DeviceEvents, BackLeavesAHaltedGameAndAShownPanelWithoutABackButtonAlone) {
    t_.engine().Clock().SetSpeed(0);  // the upgrade offer
    Apply(DeviceEventKind::Back);
    EXPECT_FALSE(Panel()) << "no pause panel over the cards";
    t_.engine().Clock().SetSpeed(1);
    t_.Find("Canvas/PausePanel")->Find<KeyFocus>()->back = ObjectRef();  // a title screen's panel
    t_.Find("Canvas/PausePanel")->SetActive(true);
    Apply(DeviceEventKind::Back);
    EXPECT_TRUE(Panel());
    EXPECT_EQ(Speed(), 1);
}

// Back stays the game's at the run's end (the death and end panels take it to the title), but
// pauses nothing; the title screen (a pause, no clock) lets a browser's Back leave the page.
TEST_F(DeviceEvents, BackAfterTheRunHasEndedIsStillTheGamesButPausesNothing) {
    ASSERT_TRUE(BackIsTheGames(t_.engine()));
    t_.Find("Clock")->Find<Contador>()->Acabar = true;  // the death or the end panel is up
    EXPECT_FALSE(RunIsOn(t_.engine()));
    EXPECT_TRUE(BackIsTheGames(t_.engine()));
    Apply(DeviceEventKind::Back);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(Panel()) << "no pause panel hidden under it";
    t_.Find("Clock")->SetActive(false);  // as on the title screen
    EXPECT_FALSE(BackIsTheGames(t_.engine()));
}

// Enter or Space presses the focused button of the shown panel; the focus keys walk its buttons
// round the ends; the focus starts again on the first each time the panel shows.
TEST_F(DeviceEvents, ThePanelKeysPressAndMoveTheFocusOfTheShownPanel) {
    Apply(DeviceEventKind::Confirm);
    EXPECT_EQ(Count("Canvas/Go"), 0) << "no panel shown: Enter presses nothing";
    Apply(DeviceEventKind::Back);
    t_.Frames(1);
    EXPECT_TRUE(t_.Find("Canvas/PausePanel/Resume")->Find<Button>()->focused);
    Apply(DeviceEventKind::FocusNext);
    EXPECT_TRUE(t_.Find("Canvas/PausePanel/Other")->Find<Button>()->focused);
    EXPECT_FALSE(t_.Find("Canvas/PausePanel/Resume")->Find<Button>()->focused);
    Apply(DeviceEventKind::Confirm);
    EXPECT_EQ(Count("Canvas/PausePanel/Other"), 1);
    Apply(DeviceEventKind::FocusNext);      // past the last: Resume
    Apply(DeviceEventKind::FocusPrevious);  // before the first: Other
    EXPECT_TRUE(t_.Find("Canvas/PausePanel/Other")->Find<Button>()->focused) << "round both ends";
    Apply(DeviceEventKind::Confirm);
    EXPECT_EQ(Count("Canvas/PausePanel/Other"), 2);
    Apply(DeviceEventKind::Back);  // Resume
    EXPECT_FALSE(Panel());
    Apply(DeviceEventKind::Back);
    t_.Frames(1);
    Apply(DeviceEventKind::Confirm);
    EXPECT_FALSE(Panel()) << "shown again with the focus on Resume";
    EXPECT_EQ(Count("Canvas/PausePanel/Other"), 2);
}

// 1, 2 or 3 presses that shown button of the shown panel, counting only those that take presses;
// a number past the last presses nothing.
TEST_F(DeviceEvents, ANumberKeyPressesThatButtonOfTheShownPanel) {
    const auto choose = [&](int n) {
        ApplyDeviceEvent({DeviceEventKind::ChooseButton, 0, {}, {}, n}, t_.engine(), focus_);
    };
    choose(1);
    EXPECT_EQ(Count("Canvas/Go"), 0) << "no panel shown";
    Apply(DeviceEventKind::Back);
    t_.Frames(1);
    t_.Find("Canvas/PausePanel/Resume")->Find<Button>()->interactable = false;
    choose(1);
    EXPECT_EQ(Count("Canvas/PausePanel/Other"), 1) << "the first that takes presses";
    choose(2);
    choose(3);
    EXPECT_EQ(Count("Canvas/PausePanel/Other"), 1);
    t_.Find("Canvas/PausePanel/Resume")->Find<Button>()->interactable = true;
    choose(2);
    EXPECT_EQ(Count("Canvas/PausePanel/Other"), 2);
    choose(1);
    EXPECT_FALSE(Panel()) << "Resume";
}

// Whoever comes back to a run finds it under its pause panel, waiting for Resume; without a run
// (the title screen) the game halts while away and runs again on its own.
TEST_F(DeviceEvents, LeavingARunShowsThePausePanelAndItWaitsForResume) {
    Apply(DeviceEventKind::FocusLost);
    Apply(DeviceEventKind::Backgrounded);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(Panel());
    Apply(DeviceEventKind::Foregrounded);
    Apply(DeviceEventKind::FocusGained);
    EXPECT_EQ(Speed(), 0) << "back, and still paused";
    EXPECT_TRUE(Panel());
    Apply(DeviceEventKind::Confirm);  // Resume
    EXPECT_EQ(Speed(), 1);

    t_.Find("Clock")->SetActive(false);  // no clock: no run to pause
    t_.engine().Clock().SetSpeed(4);
    Apply(DeviceEventKind::FocusLost);
    EXPECT_EQ(Speed(), 0);
    EXPECT_FALSE(Panel());
    Apply(DeviceEventKind::FocusGained);
    EXPECT_EQ(Speed(), 4);
}

// Unplugged mid-run, the controller leaves the run under its pause panel; unplugged while paused,
// it leaves the pause as it is, where Back would have resumed.
TEST_F(DeviceEvents, AControllerUnpluggedPausesTheRunAndNeverResumesIt) {
    Apply(DeviceEventKind::ControllerLost);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(Panel());
    Apply(DeviceEventKind::ControllerLost);
    EXPECT_TRUE(Panel());
    Apply(DeviceEventKind::Confirm);  // Resume, from the keys or a controller plugged in again
    EXPECT_EQ(Speed(), 1);
}

TEST_F(DeviceEvents, AResizeLaysTheInterfaceOutAgainAndQuitEndsTheRun) {
    Apply(DeviceEventKind::Resize, {}, 0, {960, 540});
    EXPECT_EQ(t_.engine().ScreenSize(), Vec2(960, 540));
    EXPECT_EQ(UiRect::Of(*t_.Find("Canvas/Pad"))->Rect().size, Vec2(540, 400)) << "the short side is still 540";
    EXPECT_EQ(UiRect::Of(*t_.Find("Canvas/Pad"))->Rect().min, Vec2(210, 0)) << "centred on the wider screen";
    EXPECT_FALSE(t_.engine().QuitRequested());
    Apply(DeviceEventKind::Quit);
    EXPECT_TRUE(t_.engine().QuitRequested());
}

}  // namespace
}  // namespace ember::test
