// Bursts and shakes on the clock they name: on game time they wait while the game is halted, on
// interface time (the level-up under the upgrade offer) they play out at game speed 0 too.
#include <gtest/gtest.h>

#include "platform/public/components/camera.h"
#include "platform/public/components/particle_effect.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

struct ClockCase {
    const char* clock;
    float speed;
    bool plays;
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.clock << " at speed " << c.speed; }
};

class EffectClocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(EffectClocks, PlayOutOnTheirOwnClock) {
    const ClockCase& c = GetParam();
    TestScene t(std::string(R"({"objects": [{"name": "Camera", "components": {"Camera": {},
        "ShakeImpulse": {"camera": ".", "strength": 0.5, "duration": 0.2, "clock": ")") +
                c.clock + R"("}}},
      {"name": "Burst", "components": {"ParticleEffect": {"count": 3, "speedMin": 2, "speedMax": 2,
        "lifetime": 0.3, "clock": ")" +
                c.clock + R"("}}}]})");
    t.Frames(1);
    t.engine().Clock().SetSpeed(c.speed);
    ParticleEffect& burst = *t.Find("Burst")->Find<ParticleEffect>();
    const Camera& camera = *t.Find("Camera")->Find<Camera>();
    burst.Play();
    t.Find("Camera")->Find<ShakeImpulse>()->Play();
    t.Frames(1);
    EXPECT_EQ(burst.Particles()[0].position != Vec2(), c.plays);
    EXPECT_NE(camera.ShakeOffset(), Vec2()) << "a shake shows from its first frame, aged or not";
    t.Frames(20);  // 0.4 s of real time
    EXPECT_EQ(burst.Alive() == 0, c.plays);
    EXPECT_EQ(camera.ShakeOffset() == Vec2(), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectClocks,
                         ::testing::Values(ClockCase{"game", 1, true}, ClockCase{"game", 0, false},
                                           ClockCase{"interface", 0, true},
                                           ClockCase{"interface", 32, true}));

}  // namespace
}  // namespace ember::test
