// Effects kept as records live, move, fade and sound as the template copies they stand for: each
// made beside a copy of its template and followed frame by frame.
#include "platform/public/components/effects.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/public/data/field_codec.h"
#include "platform/public/widgets/label.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

const char* kTemplates = R"({"templates": {
  "Rising": {"components": {"Label": {"fontSize": 0.5, "color": "#ffe0c080"}, "RiseAndFade": {"speed": 1.3, "duration": 0.9}}},
  "Still": {"components": {"Label": {"color": "#ffffff80"}}},
  "Sparks": {"components": {"ParticleEffect": {"count": 3}, "Sprite": {"image": "spark", "clip": "burst"}}},
  "Ding": {"components": {"AudioSource": {"clip": "ding", "volume": 0.5}}},
  "Heal": {"components": {"Label": {}, "AudioSource": {"clip": "chime"}}},
  "Silent": {},
  "Odd": {"components": {"Label": {}, "Body": {}}}}})";

class RecordingPlayer : public SoundPlayer {
public:
    Voice Play(std::string_view clip, float volume, bool) override {
        calls.push_back("play " + std::string(clip) + " " + FormatReal(volume));
        return ++last;
    }
    void SetVolume(Voice, float) override {}
    void Stop(Voice v) override { calls.push_back("stop " + std::to_string(v)); }
    void SetPaused(Voice, bool) override {}
    void SetMasterVolume(float) override {}
    void SetGroupVolumes(float, float) override {}
    void StopAll() override {}
    std::vector<std::string> calls;
    Voice last = 0;
};

class Effects : public ::testing::Test {
protected:
    Effects() : t(kTemplates) { t.Frames(1); }
    TemplateRef Template(const char* name) { return t.scene().FindTemplate(name); }
    EffectStore& store() { return t.scene().Effects(); }
    TestScene t;
};

// A number asked for between frames starts with the copies of the next frame, rises and fades
// as a copy with its RiseAndFade does, bit for bit, and goes in the frame the copy removed after
// the same second goes.
TEST_F(Effects, ANumberRisesFadesAndGoesAsTheCopyItStandsFor) {
    Scene& scene = t.scene();
    for (const char* name : {"Rising", "Still"}) {
        const ObjectRef copy = scene.Instantiate(Template(name), {1, 2});
        scene.Remove(*copy, 1);
        store().Play(Template(name), {1, 2}, {1}, 1.5f, "1.5");
        EXPECT_EQ(store().StartedNumbers(), 0u);
        for (int frame = 0; !copy.IsEmpty(); ++frame) {
            t.Frames(1);
            ASSERT_EQ(store().Count(name), copy.IsEmpty() ? 0u : 1u) << name << " frame " << frame;
            if (copy.IsEmpty()) break;
            const EffectStore::Number& n = store().Numbers()[0];
            EXPECT_EQ(store().StartedNumbers(), 1u);
            EXPECT_EQ(n.at, copy->Position()) << name << " frame " << frame;
            EXPECT_EQ(store().Alpha(n), copy->Find<Label>()->color.a) << name << " frame " << frame;
            EXPECT_EQ(n.text, "1.5");
        }
        EXPECT_EQ(store().Numbers().size(), 0u);
    }
}

// A sound plays at its start, beside a number too, and stops when it goes; one that lives from
// its start goes that long after it, though asked for a frame earlier; a template with nothing
// to play is a silent sound that still lives its time.
TEST_F(Effects, SoundsPlayFromTheirStartUntilTheyGo) {
    RecordingPlayer player;
    t.engine().SetSound(&player);
    store().Play(Template("Ding"), {}, {0.5f});
    store().Play(Template("Heal"), {}, {0.1f}, 3, "3");
    store().Play(Template("Silent"), {}, {0.1f, true});
    EXPECT_TRUE(player.calls.empty()) << "not before the next frame's starts";
    t.Frames(1);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"play ding 0.5", "play chime 1"}));
    EXPECT_EQ(store().Count("Heal"), 1u) << "counted once, by its number";
    EXPECT_EQ(store().Count("Silent"), 1u);
    std::string playing;
    ASSERT_TRUE(store().Field("Ding", "playing", playing));
    EXPECT_EQ(playing, "true");
    t.Frames(4);  // 0.1 s after the ask: the number and its chime go, the silent one a frame later
    EXPECT_EQ(player.calls.back(), "stop 2");
    EXPECT_EQ(store().Count("Heal"), 0u);
    EXPECT_EQ(store().Count("Silent"), 1u);
    t.Frames(1);
    EXPECT_EQ(store().Count("Silent"), 0u);
    t.Frames(20);
    EXPECT_EQ(player.calls.back(), "stop 1");
    EXPECT_EQ(store().Sounds().size(), 0u);
    t.engine().SetSound(nullptr);
}

// What a scenario reads of the newest effect of a template, and what it is told when it asks
// for more.
TEST_F(Effects, FieldsReadTheNewestEffectOfATemplate) {
    store().Play(Template("Rising"), {0, 1}, {1}, 2, "2");
    store().Play(Template("Rising"), {0, 2}, {1}, 5.25f, "5.25");
    store().Play(Template("Sparks"), {3, 4}, {1, true});
    t.Frames(1);
    const auto field = [&](const char* name, const char* f) {
        std::string out;
        return store().Field(name, f, out) ? out : "refused: " + out;
    };
    EXPECT_EQ(field("Rising", "value"), "5.25");
    EXPECT_EQ(field("Rising", "text"), "\"5.25\"");
    EXPECT_EQ(field("Sparks", "position"), "(3, 4)");
    EXPECT_NEAR(std::stod(field("Sparks", "clipTime")), 0.02, 1e-6) << "stepped in the frame it started";
    EXPECT_EQ(field("Rising", "colour"), "refused: an effect has no field \"colour\"");
    EXPECT_EQ(field("Ding", "clip"), "refused: no effect of \"Ding\" lives");
}

// A template holding what an effect cannot show is named in the log once and plays nothing.
TEST_F(Effects, ATemplateWithMoreThanAnEffectShowsIsReportedAndPlaysNothing) {
    store().Play(Template("Odd"), {}, {1});
    store().Play(Template("Odd"), {}, {1});
    t.Frames(1);
    EXPECT_EQ(store().Numbers().size(), 0u);
    int reports = 0;
    for (const std::string& line : t.Log()) reports += line.find("'Odd' holds Body") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace ember::test
