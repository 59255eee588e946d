// The intro glide: its body driven at the glide's velocity until 3.1 s of game time, then the
// burst, one shake, and the body left with the velocity it had.
#include <gtest/gtest.h>

#include "platform/public/components/body.h"
#include "platform/public/components/particle_effect.h"
#include "support/probe.h"
#include "support/test_scene.h"
#include "ui/shake.h"
#include "ui/vc_back.h"

namespace ember::test {
namespace {

// Builds the scene text from two raw strings joined round `go`, so the tests differ only in
// whether the glide is driven. The Shake object's shock calls the Probe beside it, which is how a
// shake becomes a number to check.
std::string Intro(bool go) {
    return std::string(R"({"objects": [
      {"name": "Intro", "components": {"VCBack": {"ps": "Burst", "ss": "Shake", "velocity": [1.5, -2],
                                                 "rb": "Glider", "go": )") +
           (go ? "true" : "false") + R"(}}},
      {"name": "Glider", "components": {"Body": {"kind": "kinematic"}}},
      {"name": "Burst", "components": {"ParticleEffect": {"count": 12, "lifetime": 1}}},
      {"name": "Shake", "components": {"Shake": {"shock": [{"target": "Shake", "call": "Probe.Count"}]},
                                       "Probe": {"name": "shake"}}}]})";
}

class Glide : public ::testing::Test {
protected:
    void Load(bool go) {
        t = std::make_unique<TestScene>(Intro(go));
        t->Frames(1);
        // Read after the first frame, so RunTo's times count from here and not from its last call:
        // RunTo(3.06) after RunTo(2) runs about 1.06 s more.
        start = t->engine().Clock().Time();
    }
    // Runs to `seconds` of game time after the first frame.
    void RunTo(double seconds) {
        while (t->engine().Clock().Time() < start + seconds - 1e-4) t->Frames(1);
    }
    Body& Glider() { return *t->Find("Glider")->Find<Body>(); }
    // Counts live particles, not bursts. They are given a lifetime of 1, so read it soon after the
    // burst.
    int Bursts() { return t->Find("Burst")->Find<ParticleEffect>()->Alive(); }
    int Shakes() { return t->Find("Shake")->Find<Probe>()->counter; }
    std::unique_ptr<TestScene> t;
    double start = 0;
};

TEST_F(Glide, DrivesItsBodyUntilThreePointOneSecondsThenBurstsShakesOnceAndLetsGo) {
    Load(true);
    RunTo(1);
    EXPECT_EQ(Glider().Velocity(), Vec2(1.5f, -2));
    // Unlike the glide's velocity, so the next check passes only if the glide writes again.
    Glider().SetVelocity({9, 9});
    t->Frames(1);
    EXPECT_EQ(Glider().Velocity(), Vec2(1.5f, -2)) << "written again each frame while it glides";
    // 3.06 and 3.14 bracket the 3.1 s mark, leaving 0.04 s each side for the frame step.
    RunTo(3.06);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(Shakes(), 0);
    RunTo(3.14);
    EXPECT_GT(Bursts(), 0);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_FALSE(t->Find("Intro")->Find<VCBack>()->go);
    // Set after the burst; a glide still driving would overwrite it before 5 s.
    Glider().SetVelocity({0.5f, 0});
    RunTo(5);
    EXPECT_EQ(Glider().Velocity(), Vec2(0.5f, 0)) << "no longer driven";
    EXPECT_EQ(Shakes(), 1);
}

TEST_F(Glide, WithoutTheGlideTheBurstAndTheShakeStillComeAtThreePointOneSeconds) {
    Load(false);
    RunTo(3.06);
    EXPECT_EQ(Glider().Velocity(), Vec2(0, 0));
    EXPECT_EQ(Shakes(), 0);
    RunTo(3.14);
    EXPECT_GT(Bursts(), 0);
    EXPECT_EQ(Shakes(), 1);
}

TEST_F(Glide, AHaltedGameHoldsTheGlideWhereItIs) {
    Load(true);
    RunTo(2);
    t->engine().Clock().SetSpeed(0);
    // Counted in frames because game time stands still at speed 0, where RunTo would never return.
    t->Frames(500);
    EXPECT_EQ(Shakes(), 0);
    t->engine().Clock().SetSpeed(1);
    RunTo(3.06);
    EXPECT_EQ(Shakes(), 0) << "3.1 s of game time, however long the halt";
    RunTo(3.14);
    EXPECT_EQ(Shakes(), 1);
}

}  // namespace
}  // namespace ember::test
