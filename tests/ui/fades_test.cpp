// Music fades frame by frame, the mute button and the screen-shake trigger.
#include <gtest/gtest.h>

#include "platform/public/components/audio_source.h"
#include "platform/public/widgets/ui_image.h"
#include "support/probe.h"
#include "support/test_scene.h"
#include "ui/fade_audio.h"
#include "ui/fade_in_audio.h"
#include "ui/music_pause.h"
#include "ui/mute_icon.h"
#include "ui/shake.h"

namespace ember::test {
namespace {

// Neither fade gives a fadeTime, so both use the default of 1 second, which is fifty frames of
// 0.02 s. The volumes start at opposite ends, 1 for the fade out and 0 for the fade in.
const char* kMusic = R"({"objects": [
  {"name": "Music", "components": {"AudioSource": {"clip": "z_phase", "volume": 1, "loop": true},
                                   "fadeAudio": {"source": "Music"}}},
  {"name": "Next", "components": {"AudioSource": {"clip": "o_phase", "volume": 0},
                                  "fadeInAudio": {"source": "Next"}}}]})";

float Volume(TestScene& t, const char* path) { return t.Find(path)->Find<AudioSource>()->Volume(); }

TEST(Fades, OutWritesTheTimeLeftEachFrameAndEndsSilent) {
    TestScene t(kMusic);
    t.Frames(1);
    t.Find("Music")->Find<fadeAudio>()->FadeSound();
    EXPECT_EQ(Volume(t, "Music"), 1) << "nothing is written before a frame has passed";
    t.Frames(1);
    // One frame of 0.02 s leaves 0.98 of the 1 s fade, and that time left is the volume.
    EXPECT_NEAR(Volume(t, "Music"), 0.98f, 1e-5);
    t.Frames(1);
    EXPECT_NEAR(Volume(t, "Music"), 0.96f, 1e-5);
    // With the two frames above this makes fifty, the whole fade.
    t.Frames(48);
    EXPECT_NEAR(Volume(t, "Music"), 0, 1e-5);
}

TEST(Fades, InStartsAtAHundredthAndEndsAtFullVolumeAfterFiftyFrames) {
    TestScene t(kMusic);
    t.Frames(1);
    t.Find("Next")->Find<fadeInAudio>()->FadeSound();
    t.Frames(1);
    // The fade in starts from 0.01, and the first frame adds 0.02.
    EXPECT_NEAR(Volume(t, "Next"), 0.03f, 1e-5);
    // After 49 frames the volume is about 0.01 + 49 * 0.02 = 0.99. The fiftieth step would reach
    // 1.01, so the exact comparison below also checks that the volume stops at 1.
    t.Frames(48);
    EXPECT_LT(Volume(t, "Next"), 1);
    t.Frames(1);
    EXPECT_EQ(Volume(t, "Next"), 1);
}

TEST(Fades, WaitWhileTheGameIsHaltedAndTinyTimesLeaveTheVolume) {
    TestScene t(kMusic);
    t.Frames(1);
    // At speed 0 no game time passes, so the fade is under way but twenty frames take nothing off
    // the volume.
    t.engine().Clock().SetSpeed(0);
    t.Find("Music")->Find<fadeAudio>()->FadeSound();
    t.Frames(20);
    EXPECT_EQ(Volume(t, "Music"), 1);
    t.engine().Clock().SetSpeed(1);
    fadeInAudio& in = *t.Find("Next")->Find<fadeInAudio>();
    // Half the 0.01 s limit. The volume must stay at the scene's 0, neither raised to the starting
    // hundredth nor set to full.
    in.fadeTime = 0.005f;
    in.FadeSound();
    t.Frames(3);
    EXPECT_EQ(Volume(t, "Next"), 0) << "a fade-in of 0.01 s or less ends at once";
}

TEST(MusicPause, TwoPressesRestoreFullVolumeAndStoreIt) {
    TestScene t(R"({"objects": [{"name": "Mute", "components": {"MusicPause": {}}}]})");
    MusicPause& m = *t.Find("Mute")->Find<MusicPause>();
    // The first press mutes. The stored setting is checked after each press along with the master
    // volume, as the two must change together.
    m.change();
    EXPECT_EQ(t.engine().MasterVolume(), 0);
    EXPECT_EQ(t.engine().Settings().GetFloat("volume"), 0);
    m.change();
    EXPECT_EQ(t.engine().MasterVolume(), 1);
    EXPECT_EQ(t.engine().Settings().GetFloat("volume"), 1);
}

TEST(MuteIcon, ShowsTheSoundStruckOutWhileMutedFromTheNextFrame) {
    TestScene t(R"({"objects": [{"name": "Mute", "components": {"MusicPause": {}}, "children": [
        {"name": "Icon", "components": {"UiImage": {"sprite": "icon_sound_on"}, "MuteIcon": {"icon": "."}}}]}]})");
    t.Frames(1);
    // Held by reference, so each check below reads the sprite as it is then, with no new lookup.
    const UiImage& icon = *t.Find("Mute/Icon")->Find<UiImage>();
    EXPECT_EQ(icon.sprite, "icon_sound_on");
    t.Find("Mute")->Find<MusicPause>()->change();
    // The press alone does not change the picture; the icon follows in its own frame step, so a
    // frame has to pass before each check.
    t.Frames(1);
    EXPECT_EQ(icon.sprite, "icon_sound_off");
    t.Find("Mute")->Find<MusicPause>()->change();
    t.Frames(1);
    EXPECT_EQ(icon.sprite, "icon_sound_on");
}

TEST(Shake, SeveralRequestsGiveOneShakeAtItsNextFrameStep) {
    // The journal is shared by the whole test program, so lines left by an earlier test would
    // otherwise be counted here.
    Journal().clear();
    TestScene t(R"({"objects": [{"name": "Shaker", "components": {
        "Probe": {"name": "cam"},
        "Shake": {"shock": [{"target": "Shaker", "call": "Probe.Note", "arg": "shook"}]}}}]})");
    t.Frames(1);
    Shake& s = *t.Find("Shaker")->Find<Shake>();
    // A request is only a flag: setting it twice before a frame step leaves the same state as
    // setting it once.
    s.start = true;
    s.start = true;
    t.engine().Clock().SetSpeed(0);  // frame steps still run while the game is halted
    // The first frame answers the request and clears the flag; the second would show a repeated
    // shake if the flag had stayed set.
    t.Frames(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "cam.shook"), 1);
    EXPECT_FALSE(s.start);
}

}  // namespace
}  // namespace ember::test
