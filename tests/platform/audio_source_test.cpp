// What an audio source asks the sound player for as its object comes and goes: a sound that
// rings at each switch-on starts again from its beginning, a plain one takes up where it was.
#include <gtest/gtest.h>

#include "platform/public/components/audio_source.h"
#include "platform/public/components/sound_player.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

class RecordingPlayer : public SoundPlayer {
public:
    Voice Play(std::string_view clip, float, bool) override {
        calls.push_back("play " + std::string(clip));
        return ++last;
    }
    void SetVolume(Voice, float) override {}
    void Stop(Voice v) override { calls.push_back("stop " + std::to_string(v)); }
    void SetPaused(Voice v, bool paused) override {
        calls.push_back((paused ? "pause " : "resume ") + std::to_string(v));
    }
    void SetMasterVolume(float) override {}
    void SetGroupVolumes(float, float) override {}
    void StopAll() override {}
    std::vector<std::string> calls;
    Voice last = 0;
};

TEST(AudioSource, AWarningRingsAtEverySwitchOnAndAPlainSoundResumes) {
    TestScene t(R"({"objects": [
      {"name": "Ping", "active": false, "components": {
        "AudioSource": {"clip": "ping", "playOnStart": false, "playOnEnable": true}}},
      {"name": "Tune", "components": {"AudioSource": {"clip": "tune", "loop": true}}}]})");
    RecordingPlayer player;
    t.engine().SetSound(&player);
    t.Frames(1);
    EXPECT_EQ(player.calls, std::vector<std::string>{"play tune"}) << "the switched-off warning is silent";
    player.calls.clear();
    for (int round = 0; round < 2; ++round) {
        t.Find("Ping")->SetActive(true);
        t.Frames(1);
        t.Find("Ping")->SetActive(false);
    }
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"play ping", "pause 2", "stop 2", "play ping", "pause 3"}));
    player.calls.clear();
    t.Find("Tune")->SetActive(false);
    t.Find("Tune")->SetActive(true);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"pause 1", "resume 1"}));
    t.engine().SetSound(nullptr);
}

}  // namespace
}  // namespace ember::test
