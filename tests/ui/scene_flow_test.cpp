// Scene changes, pause and the game-speed buttons.
#include <gtest/gtest.h>

#include "platform/public/components/animator.h"
#include "platform/public/components/audio_source.h"
#include "support/test_scene.h"
#include "ui/boton_reiniciar_nivel.h"
#include "ui/load_scene_on_click.h"
#include "ui/pause.h"
#include "ui/time_modifier.h"

namespace ember::test {
namespace {

// Both ways of leaving the scene raise the exit parameter on Fader's Animator, so it is declared
// here and starts false. Panel starts inactive, which lets a test tell which call shows it.
const char* kButtons = R"({"objects": [
  {"name": "Game", "components": {"Pause": {"panel": "Panel"}, "timeModifier": {},
                                  "Botonreiniciarnivel": {"anim": "Fader"},
                                  "LoadSceneOnClick": {"anim": "Fader", "fa": "Music"}}},
  {"name": "Music", "components": {"AudioSource": {"volume": 1}, "fadeAudio": {"source": "Music", "fadeTime": 3}}},
  {"name": "Fader", "components": {"Animator": {"states": ["Shown"], "parameters": {"exit": false}}}},
  {"name": "Panel", "active": false}]})";

class Buttons : public ::testing::Test {
protected:
    // The speed is 0 before the scene's first frame, so a speed of 1 after it can only have been
    // set by the scene itself.
    Buttons() : t(kButtons) {
        t.engine().Clock().SetSpeed(0);  // a halted game from the scene before
        t.Frames(1);
    }
    template <class T>
    T& On() {
        return *t.Find("Game")->Find<T>();
    }
    float Speed() { return t.engine().Clock().Speed(); }
    TestScene t;
};

TEST_F(Buttons, TheSceneWithAPauseStartsAtSpeedOne) { EXPECT_EQ(Speed(), 1); }

TEST_F(Buttons, PauseHaltsAndShowsItsPanelAndResumeLeavesThePanel) {
    // pause halts and leaves the panel alone, while p halts and shows it. The Unpause between them
    // sets the clock running again, so the second 0 is p's own doing.
    On<Pause>().pause();
    EXPECT_EQ(Speed(), 0);
    EXPECT_FALSE(t.Find("Panel")->ActiveSelf());
    On<Pause>().Unpause();
    On<Pause>().p();
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(t.Find("Panel")->ActiveSelf());
    On<Pause>().Unpause();
    EXPECT_EQ(Speed(), 1);
    EXPECT_TRUE(t.Find("Panel")->ActiveSelf()) << "its button hides it, not Unpause";
}

TEST_F(Buttons, TheSpeedButtonsHaltRunNormallyAndRunThirtyTwoTimesAsFast) {
    // Each call asks for a speed other than the one before it (1, 32, 0, 1), so no check can pass
    // on a leftover value.
    On<timeModifier>().porcuatro();
    EXPECT_EQ(Speed(), 32);
    On<timeModifier>().pordos();
    EXPECT_EQ(Speed(), 0);
    On<timeModifier>().normal();
    EXPECT_EQ(Speed(), 1);
}

TEST_F(Buttons, RestartPressedWhileHaltedLetsTheGameRunAndPlaysTheExit) {
    // Halted first, since from speed 1 the check below would hold even if Reiniciar left the clock
    // alone.
    On<timeModifier>().pordos();
    On<Botonreiniciarnivel>().Reiniciar();
    EXPECT_EQ(Speed(), 1);
    EXPECT_TRUE(t.Find("Fader")->Find<Animator>()->GetBool("exit"));
}

TEST_F(Buttons, ASceneButtonFadesItsMusicAndLoadsTheSceneAtItsIndexThreeSecondsLater) {
    On<timeModifier>().pordos();
    On<LoadSceneOnClick>().LoadByIndex(0);
    EXPECT_EQ(Speed(), 1);
    EXPECT_TRUE(t.Find("Fader")->Find<Animator>()->GetBool("exit"));
    // 75 frames of 0.02 s make 1.5 s, half of the 3 s fadeTime, so the volume has gone from 1 to
    // 0.5.
    t.Frames(75);
    EXPECT_NEAR(t.Find("Music")->Find<AudioSource>()->Volume(), 0.5f, 0.01f);
    // 149 frames in all, 2.98 s: one frame short of the load.
    t.Frames(74);
    EXPECT_NE(t.scene().Name(), "menu");
    t.Frames(1);
    EXPECT_EQ(t.scene().Name(), "menu") << "index 0 of data/scenes/scenes.json";
}

}  // namespace
}  // namespace ember::test
