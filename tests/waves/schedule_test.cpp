// The wave director's schedule: each step fires once, in the frame in which the timer lies in
// its window, or in a slow frame that carried the timer over the whole window; the phase
// changes, the music that follows them, and the end of the level.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/public/components/animator.h"
#include "platform/public/components/audio_source.h"
#include "player/contador.h"
#include "support/test_scene.h"
#include "waves/enemie_generator.h"

namespace ember::test {
namespace {

// Every kind is a bare object named after its stream; every schedule time is set by the case
// or lies far off.
std::string Level(std::string generator) {
    for (const char* step : {"s1", "s2", "s3", "s4", "s5", "s6", "w1", "w2", "w3", "w4", "w5", "w6", "w8", "w10", "w11"})
        if (generator.find(std::string("\"") + step + "\"") == std::string::npos)
            generator += std::string(", \"") + step + "\": 100000";
    return R"({"tags": ["eg"], "objects": [{"name": "Player"},
      {"name": "Waves", "tag": "eg", "components": {"EnemieGenerator": {"player": "Player",
        "tinyZPrefab": "Tiny", "zomPrefab": "Zom", "skelPrefab": "Skel", "bigzPrefab": "King",
        "tinyOrcPrefabf": "TinyOrc", "orcPrefab": "Orc", "morcPrefab": "MOrc", "sorcPrefab": "SOrc",
        "bigoPrefab": "Warlord", "tinyDPrefabf": "Imp", "dPrefab": "Demon", "wPrefab": "Wraith",
        "mPrefab": "Brute", "bigdPrefab": "Lord",
        "zfa": "Music/Z", "ofa": "Music/O", "ofia": "Music/O", "dfa": "Music/D", "dfia": "Music/D",
        "ophase": "Music/O", "dphase": "Music/D", "dfilter": "Dusk", "anim": "Fader",
        "endpanel": "EndPanel", "cnt": "Clock", )" +
           generator + R"(}}},
      {"name": "Music", "children": [
        {"name": "Z", "components": {"AudioSource": {}, "fadeAudio": {"source": "Music/Z", "fadeTime": 2}}},
        {"name": "O", "active": false, "components": {"AudioSource": {"volume": 0},
          "fadeAudio": {"source": "Music/O"}, "fadeInAudio": {"source": "Music/O", "fadeTime": 2}}},
        {"name": "D", "active": false, "components": {"AudioSource": {"volume": 0},
          "fadeAudio": {"source": "Music/D"}, "fadeInAudio": {"source": "Music/D", "fadeTime": 2}}}]},
      {"name": "Dusk", "active": false},
      {"name": "EndPanel", "active": false},
      {"name": "Fader", "components": {"Animator": {"states": ["Shown"], "parameters": {"exit": false}}}},
      {"name": "Labels", "components": {"Label": {}}},
      {"name": "Clock", "components": {"Contador": {"textoTiempo": "Labels", "dtxt": "Labels",
        "wtxt": "Labels", "mdtxt": "Labels"}}}],
    "templates": {"Tiny": {}, "Zom": {}, "Skel": {}, "King": {}, "TinyOrc": {}, "Orc": {}, "MOrc": {},
      "SOrc": {}, "Warlord": {}, "Imp": {}, "Demon": {}, "Wraith": {}, "Brute": {}, "Lord": {}}})";
}

class Schedule : public ::testing::Test {
protected:
    void Load(const std::string& generator) {
        t = std::make_unique<TestScene>(Level(generator));
        g = t->Find("Waves")->Find<EnemieGenerator>();
    }
    std::size_t Count(const std::string& kind) const {
        std::size_t n = 0;
        for (Object* o : g->GetObject().Children()) n += o->Name() == kind;
        return n;
    }
    // One frame with the timer exactly at `timer`: at game speed 0 it does not move on.
    void FrameAt(float timer) {
        g->timer = timer;
        t->engine().Clock().SetSpeed(0);
        t->Frames(1);
        t->engine().Clock().SetSpeed(1);
    }
    std::unique_ptr<TestScene> t;
    EnemieGenerator* g = nullptr;
};

TEST_F(Schedule, TheDeadsStepsFireOnceEachAndStartTheirStreams) {
    Load(R"("onz": true, "s1": 1, "s2": 2, "s3": 3, "s4": 4, "s5": 5, "s6": 6, "zomInterval": 0.5,
            "skelInterval": 0.5, "bigzInterval": 0.5)");
    const float expected[] = {3.0f, 3.5f, 4.0f, 2.0f, 3.5f, 3.3f};
    for (int step = 0; step < 6; ++step) {
        while (g->timer < static_cast<float>(step + 1)) t->Frames(1);
        EXPECT_NEAR(g->tinyZInterval, expected[step], 1e-5) << "after s" << step + 1;
    }
    t->Frames(500);
    EXPECT_NEAR(g->tinyZInterval, 3.3f, 1e-5) << "no step fires twice";
    EXPECT_NEAR(g->zomInterval, 0.3f, 1e-5);
    EXPECT_NEAR(g->skelInterval, 0.3f, 1e-5);
    EXPECT_GT(Count("Zom"), 10u);
    EXPECT_GT(Count("Skel"), 10u);
    EXPECT_EQ(Count("King"), 1u) << "the boss comes once";
}

struct WindowCase {
    const char* name;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
    float timer;  // where the frame finds the timer, for a step at 2
    bool fires;
};

class Window : public Schedule, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Window, BothEndsAreInside) {
    Load(R"("onz": true, "s1": 2)");
    t->Frames(1);
    FrameAt(GetParam().timer);
    EXPECT_EQ(g->tinyZInterval, GetParam().fires ? 3.0f : 3.5f);
    EXPECT_EQ(g->timer, GetParam().fires ? GetParam().timer + 0.1f : GetParam().timer);
}

INSTANTIATE_TEST_SUITE_P(Table, Window,
                         ::testing::Values(WindowCase{"just_before", std::nextafter(2.0f, 0.0f), false},
                                           WindowCase{"at_the_step", 2, true},
                                           WindowCase{"at_the_close", 2 + 0.05f, true},
                                           WindowCase{"just_after", std::nextafter(2 + 0.05f, 3.0f), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct JumpCase {
    const char* name;
    friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }
    float s2;
    bool s2Fires;
};

class Jump : public Schedule, public ::testing::WithParamInterface<JumpCase> {};

// s1 fires at 2 and raises the timer to 2.1 before s2 is looked at.
TEST_P(Jump, ALaterStepSeesTheRaisedTimer) {
    Load(R"("onz": true, "s1": 2, "s2": )" + std::to_string(GetParam().s2));
    t->Frames(1);
    FrameAt(2);
    t->Frames(300);
    EXPECT_EQ(g->tinyZInterval, GetParam().s2Fires ? 3.5f : 3.0f);
    EXPECT_EQ(Count("Zom") > 0, GetParam().s2Fires);
}

INSTANTIATE_TEST_SUITE_P(Table, Jump,
                         ::testing::Values(JumpCase{"window_holds_the_raised_timer", 2.08f, true},
                                           JumpCase{"window_wholly_jumped_over", 2.03f, false},
                                           JumpCase{"window_the_jump_left", 1.99f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlowCase {
    const char* name;
    friend void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }
    float frame;  // real seconds
    float speed;
};

class SlowFrames : public Schedule, public ::testing::WithParamInterface<SlowCase> {
protected:
    void Run(int frames) {
        t->engine().Clock().SetSpeed(GetParam().speed);
        t->Frames(frames, GetParam().frame);
    }
};

// Frames of 0.1 s or of 0.64 s of game time carry the timer over whole windows (the times lie
// between the timer's stops on its 0.1 s grid); every step still fires once, and the boss comes.
TEST_P(SlowFrames, CarryTheTimerOverWindowsThatStillFireOnce) {
    Load(R"("onz": true, "s1": 1.32, "s2": 1.52, "s3": 2.72, "s4": 3.92, "s5": 4.42, "s6": 6.12, "bigzInterval": 0)");
    Run(400);
    EXPECT_NEAR(g->tinyZInterval, 3.3f, 1e-5);
    EXPECT_NEAR(g->zomInterval, 3.3f, 1e-5);
    EXPECT_NEAR(g->skelInterval, 3.3f, 1e-5);
    EXPECT_EQ(Count("King"), 1u);
}

// The orcs' first two steps crossed in one frame (0 → 0.64 at speed 32) fire in the order of
// the table, whatever their times.
TEST_F(Schedule, StepsCrossedInOneSlowFrameFireInTableOrder) {
    Load(R"("w1": 0.42, "w2": 0.21, "tinyOrcInterval": 1000, "orcInterval": 1000)");
    t->Frames(1);
    g->changeTate(2);
    t->Log();
    t->engine().Clock().SetSpeed(32);
    t->Frames(1);
    EXPECT_EQ(t->Log(), (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(g->tinyOrcInterval, 1000, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, SlowFrames,
                         ::testing::Values(SlowCase{"stalled_frames", 0.1f, 1}, SlowCase{"speed_32", 0.02f, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

// At speed 32 a frame moves the timer 0.64 s: 0.64 → 1.28 carries it over s1 at 1.0, whose jump
// raises it to 1.38; s2's window (1.30 to 1.35) lies wholly inside that jump, not the frame's
// own advance, and so never fires, as with any frame length.
TEST_F(Schedule, AWindowOnlyAJumpPassedOverStaysUnfiredInSlowFrames) {
    Load(R"("onz": true, "s1": 1.0, "s2": 1.3, "zomInterval": 0)");
    t->engine().Clock().SetSpeed(32);
    t->Frames(100);
    EXPECT_EQ(g->tinyZInterval, 3.0f);
    EXPECT_EQ(Count("Zom"), 0u);
}

struct StateCase {
    int state;
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << "changeTate(" << c.state << ")"; }
    bool onz, ono, ond, hasend;
    float timer;
};

class ChangeTate : public Schedule, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ChangeTate, MovesToTheNextPhaseWithoutLookingAtTheCurrentOne) {
    Load(R"("onz": true, "tinyZInterval": 1000)");
    t->Frames(1);
    g->timer = 7;
    g->changeTate(GetParam().state);
    EXPECT_EQ(g->onz, GetParam().onz);
    EXPECT_EQ(g->ono, GetParam().ono);
    EXPECT_EQ(g->ond, GetParam().ond);
    EXPECT_EQ(g->hasend, GetParam().hasend);
    EXPECT_EQ(g->timer, GetParam().timer);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeTate,
                         ::testing::Values(StateCase{2, false, true, false, false, 0},
                                           StateCase{3, true, false, true, false, 0},
                                           StateCase{4, true, false, false, true, 7},
                                           StateCase{0, true, false, false, false, 7},
                                           StateCase{1, true, false, false, false, 7},
                                           StateCase{5, true, false, false, false, 7},
                                           StateCase{-2, true, false, false, false, 7}),
                         [](const auto& info) {
                             return "state_" + std::string(info.param.state < 0 ? "minus_" : "") +
                                    std::to_string(std::abs(info.param.state));
                         });

TEST_F(Schedule, TheOrcsMusicComesElevenSecondsAfterTheirPhaseBegins) {
    Load(R"("onz": true, "tinyZInterval": 1000)");
    t->Frames(1);
    g->changeTate(2);
    AudioSource& z = *t->Find("Music/Z")->Find<AudioSource>();
    t->Frames(498);
    EXPECT_EQ(z.Volume(), 1);
    t->Frames(5);
    EXPECT_LT(z.Volume(), 1) << "the dead's music fades from 10 s";
    t->Frames(40);
    EXPECT_FALSE(t->Find("Music/O")->ActiveSelf());
    t->Frames(15);
    EXPECT_TRUE(t->Find("Music/O")->ActiveSelf()) << "switched on at 11 s";
    t->Frames(5);
    EXPECT_GT(t->Find("Music/O")->Find<AudioSource>()->Volume(), 0) << "and fading in";
    EXPECT_FALSE(t->Find("Dusk")->ActiveSelf());
}

TEST_F(Schedule, TheDemonsMusicAndTheirDuskComeElevenSecondsAfterTheirPhaseBegins) {
    Load(R"("onz": true, "tinyZInterval": 1000)");
    t->Frames(1);
    g->changeTate(3);
    t->Frames(540);
    EXPECT_FALSE(t->Find("Music/D")->ActiveSelf());
    EXPECT_FALSE(t->Find("Dusk")->ActiveSelf());
    t->Frames(20);
    EXPECT_TRUE(t->Find("Music/D")->ActiveSelf());
    EXPECT_TRUE(t->Find("Dusk")->ActiveSelf());
    t->Frames(5);
    EXPECT_GT(t->Find("Music/D")->Find<AudioSource>()->Volume(), 0);
}

TEST_F(Schedule, ASecondChangeToTheOrcsRunsTheirStepsAgain) {
    Load(R"("w1": 0.5, "tinyOrcInterval": 1000)");
    t->Frames(1);
    g->changeTate(2);
    t->Frames(100);
    g->changeTate(2);
    t->Frames(100);
    EXPECT_EQ(t->Log(), (std::vector<std::string>{"a", "a"}));
    EXPECT_NEAR(g->tinyOrcInterval, 999, 1e-3);
}

// Once the run is over (the death or the end panel stopped the clock) the waves stand still: a
// waiting stream makes no pending spawn and starts no successor, no schedule step fires, and a
// boss whose wait is under way never comes.
TEST_F(Schedule, NothingSpawnsAndNoStepFiresOnceTheClockHasStopped) {
    Load(R"("onz": true, "tinyZInterval": 1, "s1": 1.5, "s6": 0.5, "bigzInterval": 2)");
    t->Frames(60);  // a tiny zombie at 1 s, the next wait under way; s6 at 0.5 s started the king's wait
    ASSERT_EQ(Count("Tiny"), 1u);
    ASSERT_NEAR(g->tinyZInterval, 0.8f, 1e-5) << "s6 changed it";
    t->Find("Clock")->Find<Contador>()->stop();
    t->Frames(500);
    EXPECT_EQ(Count("Tiny"), 1u);
    EXPECT_EQ(Count("King"), 0u);
    EXPECT_NEAR(g->tinyZInterval, 0.8f, 1e-5) << "s1 did not fire";
    EXPECT_FALSE(t->Find("EndPanel")->ActiveSelf());
}

TEST_F(Schedule, TheLevelEndsOnceTheLastSpawnedEnemyIsGone) {
    Load(R"("onz": true, "tinyZInterval": 0.1)");
    t->Frames(10);
    ASSERT_GE(g->GetObject().ChildCount(), 1u);
    g->onz = false;
    t->Frames(10);  // the stream's pending spawn
    g->changeTate(4);
    t->Frames(3);
    EXPECT_FALSE(t->Find("EndPanel")->ActiveSelf()) << "enemies are left";
    for (Object* o : g->GetObject().Children()) t->scene().Remove(*o);
    t->Frames(1);  // removed at the end of this frame
    t->Frames(1);
    EXPECT_TRUE(t->Find("EndPanel")->ActiveSelf());
    EXPECT_TRUE(t->Find("Fader")->Find<Animator>()->GetBool("exit"));
    EXPECT_TRUE(t->Find("Clock")->Find<Contador>()->Acabar);
    EXPECT_FALSE(g->hasend) << "so it ends once";
}

}  // namespace
}  // namespace ember::test
