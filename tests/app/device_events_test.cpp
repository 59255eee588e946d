// Device events reaching the game: fingers to the interface (a cancelled one lets go without a
// tap), the window size to the layout, Back to the scene's pause, the player's absence to the
// focus pause, a closed window to the quit.
#include "app/device_events.h"

#include <gtest/gtest.h>

#include "app/focus_pause.h"
#include "platform/widgets/button.h"
#include "player/contador.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_rect.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A level's bones: a pause with its hidden panel, the survival clock, a pad that counts presses
// and releases, and a button that counts taps.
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
    {"name": "PausePanel", "active": false, "components": {"UiRect": {"size": [400, 400]}}}]}]})";

class DeviceEvents : public ::testing::Test {
protected:
    DeviceEvents() : t_(kScene) { t_.Frames(1); }
    void Apply(DeviceEventKind kind, Vec2 position = {}, int pointer = 0, Vec2 size = {}) {
        ApplyDeviceEvent({kind, pointer, position, size}, t_.engine(), focus_);
    }
    int Count(const char* path) { return t_.Find(path)->Find<Probe>()->counter; }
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

TEST_F(DeviceEvents, BackShowsThePausePanelOnceAndLeavesAShownPanelAlone) {
    Apply(DeviceEventKind::Back);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(t_.Find("Canvas/PausePanel")->ActiveSelf());
    t_.engine().Clock().SetSpeed(1);  // the title screen: a pause whose panel is always shown
    Apply(DeviceEventKind::Back);
    EXPECT_EQ(Speed(), 1) << "a shown panel: Back does not halt the game";
}

TEST_F(DeviceEvents, BackAfterTheRunHasEndedLeavesTheEndOfRunAlone) {
    t_.Find("Clock")->Find<Contador>()->Acabar = true;  // the death or the end panel is up
    Apply(DeviceEventKind::Back);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(t_.Find("Canvas/PausePanel")->ActiveSelf()) << "no pause panel hidden under it";
}

TEST_F(DeviceEvents, LeavingTheGameHaltsItAndComingBackRestoresItsSpeed) {
    t_.engine().Clock().SetSpeed(4);
    Apply(DeviceEventKind::FocusLost);
    Apply(DeviceEventKind::Backgrounded);
    EXPECT_EQ(Speed(), 0);
    Apply(DeviceEventKind::Back);
    EXPECT_FALSE(t_.Find("Canvas/PausePanel")->ActiveSelf()) << "Back while away changes nothing";
    Apply(DeviceEventKind::Foregrounded);
    EXPECT_EQ(Speed(), 0) << "still without the focus";
    Apply(DeviceEventKind::FocusGained);
    EXPECT_EQ(Speed(), 4);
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
