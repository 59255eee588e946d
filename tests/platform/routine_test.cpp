// Timed routines, delayed calls and game time across game speeds.
#include <gtest/gtest.h>

#include <limits>

#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

int FrameOf(const std::vector<std::pair<int, std::string>>& seen, const std::string& what) {
    for (const auto& [frame, line] : seen)
        if (line == what) return frame;
    // −1 also serves as WaitCase's mark for a wait that never ends, so the two compare directly.
    return -1;
}

// Runs frames of 0.02 s and notes in which frame each journal line appeared.
std::vector<std::pair<int, std::string>> Watch(TestScene& t, int frames) {
    std::vector<std::pair<int, std::string>> seen;
    for (int f = 1; f <= frames; ++f) {
        // The journal is shared and keeps growing, so the lines from this index on are those of
        // the coming frame. Lines written before the call, such as probe.begin, are not returned;
        // frame numbers start at 1 with the first frame run here.
        const std::size_t before = Journal().size();
        t.Frames(1);
        for (std::size_t i = before; i < Journal().size(); ++i) seen.push_back({f, Journal()[i]});
    }
    return seen;
}

struct WaitCase {
    float wait;
    float speed;
    int waitedFrame;  // frame (of 0.02 s) in which the wait ends; −1: never within 200 frames
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << "wait " << c.wait << " s at speed " << c.speed; }
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, EndInTheFrameTheirGameTimeHasPassed) {
    const WaitCase c = GetParam();
    Journal().clear();
    TestScene t;
    Probe& p = t.Add<Probe>(t.Make("p"));
    p.wait = c.wait;
    t.Frames(1);  // set-up
    t.engine().Clock().SetSpeed(c.speed);
    // Drops what the set-up frame wrote, so that the whole journal can be compared with the single
    // line below.
    Journal().clear();
    p.StartRoutine("Waiter");
    EXPECT_EQ(Journal(), std::vector<std::string>{"probe.begin"}) << "the first step runs inside the start";
    const auto seen = Watch(t, 200);
    EXPECT_EQ(FrameOf(seen, "probe.waited"), c.waitedFrame);
    // A halted wait has both marks at −1, and the sum would ask for frame 0.
    if (c.waitedFrame > 0) {
        EXPECT_EQ(FrameOf(seen, "probe.next"), c.waitedFrame + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RoutineWaits,
                         ::testing::Values(WaitCase{1.8f, 1, 90},   // 90 frames of 0.02 s
                                           WaitCase{1.8f, 32, 3},   // 0.64 s of game time a frame
                                           WaitCase{1.8f, 0, -1},   // halted: never
                                           WaitCase{0, 1, 1},       // zero: the next frame
                                           WaitCase{-2, 1, 1},      // below zero: the next frame
                                           WaitCase{0.03f, 1, 2},
                                           WaitCase{0.03f, 0.5f, 3}));

// Interface time: the upgrade offer halts the game at speed 0, yet its cards still animate and
// its tap guard still times out; and the fastest button must not hurry the interface.
class InterfaceWaits : public ::testing::TestWithParam<WaitCase> {};

// Speed must have no effect here: 1.8 s takes 90 frames of 0.02 s at speed 0, 1 and 32 alike,
// where game time would need 3 at speed 32. Each row does end, so probe.next is checked without a
// guard.
TEST_P(InterfaceWaits, EndInRealTimeAtAnyGameSpeed) {
    const WaitCase c = GetParam();
    Journal().clear();
    TestScene t;
    Probe& p = t.Add<Probe>(t.Make("p"));
    p.wait = c.wait;
    t.Frames(1);
    t.engine().Clock().SetSpeed(c.speed);
    Journal().clear();
    p.StartRoutine("InterfaceWaiter");
    EXPECT_EQ(Journal(), std::vector<std::string>{"probe.begin"});
    const auto seen = Watch(t, 200);
    EXPECT_EQ(FrameOf(seen, "probe.waited"), c.waitedFrame);
    EXPECT_EQ(FrameOf(seen, "probe.next"), c.waitedFrame + 1);
    EXPECT_FLOAT_EQ(p.InterfaceFrameTime(), 0.02f) << "a component reads the real frame time";
    EXPECT_FLOAT_EQ(p.FrameTime(), 0.02f * c.speed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, InterfaceWaits,
                         ::testing::Values(WaitCase{1.8f, 1, 90}, WaitCase{1.8f, 0, 90},  // halted: still 90
                                           WaitCase{1.8f, 32, 90},                       // not sped up
                                           WaitCase{0, 0, 1}, WaitCase{-2, 32, 1}, WaitCase{0.03f, 0, 2}));

TEST(Routines, EndWhenTheirObjectIsSwitchedOffOrRemoved) {
    Journal().clear();
    TestScene t;
    Object& a = t.Make("a");
    Probe& p = t.Add<Probe>(a);
    p.wait = 0.1f;
    Object& b = t.Make("b");
    Probe& q = t.Add<Probe>(b);
    q.name = "q";
    q.wait = 0.1f;
    t.Frames(1);
    p.StartRoutine("Waiter");
    q.StartRoutine("Waiter");
    // One frame passes while a is off, and a is on again long before the 0.1 s are over, so a
    // routine that was merely paused would still get to its line in the 20 frames (0.4 s) that
    // follow.
    a.SetActive(false);
    t.Frames(1);
    a.SetActive(true);  // switched on again: the routine stays ended
    t.scene().Remove(b);
    t.Frames(20);
    for (const auto& line : Journal()) EXPECT_EQ(line.find("waited"), std::string::npos) << line;
}

TEST(DelayedCalls, RunWhenSwitchedOffButNotWhenRemovedAndFollowGameTime) {
    TestScene t;
    Object& a = t.Make("a");
    Probe& p = t.Add<Probe>(a);
    Object& b = t.Make("b");
    Probe& q = t.Add<Probe>(b);
    t.Frames(1);
    p.Invoke("Count", 0.1f);
    q.Invoke("Count", 0.1f);
    a.SetActive(false);
    t.scene().Remove(b);
    t.engine().Clock().SetSpeed(0);
    t.Frames(50);
    EXPECT_EQ(p.counter, 0) << "a halted game does not advance delayed calls";
    t.engine().Clock().SetSpeed(1);
    // Four frames make 0.08 s, short of the 0.1 s; the fifth reaches it. Had the 50 halted frames
    // counted, the call would have run long before.
    t.Frames(4);
    EXPECT_EQ(p.counter, 0);
    t.Frames(1);
    EXPECT_EQ(p.counter, 1) << "ran although its object is switched off";
}

TEST(DelayedCalls, AnUnknownMethodIsReportedOnceAndNothingRuns) {
    TestScene t;
    Probe& p = t.Add<Probe>(t.Make("a"));
    t.Frames(1);
    p.Invoke("Nope", 0);
    p.Invoke("Nope", 0);
    t.Frames(2);
    const auto log = t.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Probe.Nope"), std::string::npos);
}

struct StepCase {
    float frame;
    float speed;
    int frames;
    int physicsSteps;  // in all those frames
    friend void PrintTo(const StepCase& c, std::ostream* os) {
        *os << c.frames << " frames of " << c.frame << " s at speed " << c.speed;
    }
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, AsManyAsTheFramesGameTimeNeeds) {
    const StepCase c = GetParam();
    GameClock clock;
    clock.SetSpeed(c.speed);
    int steps = 0;
    // BeginFrame returns the physics steps of 0.02 s that are due and carries the rest over:
    // frames of 0.01 s give a step every second time, 5 in 10 frames, and 60 frames of 1/60 s make
    // 50 although one alone is too short for a step.
    for (int i = 0; i < c.frames; ++i) steps += clock.BeginFrame(c.frame);
    EXPECT_EQ(steps, c.physicsSteps);
}

INSTANTIATE_TEST_SUITE_P(Clock, PhysicsSteps,
                         ::testing::Values(StepCase{0.02f, 1, 50, 50}, StepCase{0.02f, 32, 10, 320},
                                           StepCase{0.02f, 0, 10, 0}, StepCase{0.01f, 1, 10, 5},
                                           StepCase{1.0f / 60, 1, 60, 50},
                                           StepCase{5.0f, 1, 1, 5},  // a stall is cut to 0.1 s
                                           // the speed is kept within 0 and 100, NaN changes nothing
                                           StepCase{0.02f, 1e30f, 1, 100}, StepCase{0.1f, 1000, 1, 500},
                                           StepCase{0.02f, std::numeric_limits<float>::infinity(), 1, 100},
                                           StepCase{0.02f, std::numeric_limits<float>::quiet_NaN(), 10, 10}));

TEST(GameClock, InterfaceTimeIsTheRealFrameTimeAtEverySpeedWithStallsCut) {
    GameClock clock;
    double total = 0;
    for (float speed : {0.0f, 1.0f, 32.0f}) {
        clock.SetSpeed(speed);
        clock.BeginFrame(0.02f);
        // Adds the same float that the clock is given: 0.02f is about 4.5e-10 below 0.02, so a
        // double 0.02 would be off by 1.3e-9 after three frames, past the tolerance.
        total += 0.02f;
        EXPECT_FLOAT_EQ(clock.InterfaceFrameTime(), 0.02f) << "at speed " << speed;
        EXPECT_NEAR(clock.InterfaceTime(), total, 1e-9);
        EXPECT_NEAR(clock.Now(TimeScale::Interface), total, 1e-9);
    }
    // Speed 0 adds nothing, speed 1 adds 0.02 and speed 32 adds 0.64; each frame counts at the
    // speed set before it.
    EXPECT_NEAR(clock.Now(TimeScale::Game), 0.02 + 0.64, 1e-6);
    clock.BeginFrame(5);
    EXPECT_FLOAT_EQ(clock.InterfaceFrameTime(), GameClock::kMaxRealFrame) << "a stall is cut short here too";
}

TEST(GameClock, FrameTimeIsScaledAndInsideAPhysicsStepIsTheStep) {
    GameClock clock;
    clock.SetSpeed(32);
    clock.BeginFrame(0.02f);
    EXPECT_FLOAT_EQ(clock.FrameTime(), 0.64f);
    clock.BeginPhysicsStep();
    EXPECT_FLOAT_EQ(clock.FrameTime(), 0.02f);
    clock.EndPhysicsStep();
    clock.SetSpeed(0);
    clock.BeginFrame(0.02f);
    EXPECT_EQ(clock.FrameTime(), 0);
    // The halted frame added nothing, and neither did the physics step: the 0.64 is from the first
    // frame alone.
    EXPECT_NEAR(clock.Time(), 0.64, 1e-6);
}

}  // namespace
}  // namespace ember::test
