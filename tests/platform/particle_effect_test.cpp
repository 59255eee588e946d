// A burst's particles as a reader finds them: flown from where the burst was played as far as
// the drag lets them in the time since, gone at the end of their lifetime, and a burst played
// again while others fly keeps those in flight as they were.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/public/components/particle_effect.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// An effect of `count` sparks on an object of its own, not yet started.
ParticleEffect& NewBurst(TestScene& t, int count, float lifetime) {
    ParticleEffect& burst = t.Add<ParticleEffect>(t.Make("Burst"));
    burst.count = count;
    burst.lifetime = lifetime;
    return burst;
}

struct FlightCase {
    float drag;
    float seconds;
    float distance;  // from where it was played: 2 units a second, slowed by the drag
};

class Flights : public ::testing::TestWithParam<FlightCase> {};

TEST_P(Flights, ParticlesAreWhereTheirSpeedAndTheDragTakeThem) {
    const FlightCase& c = GetParam();
    TestScene t;
    ParticleEffect& burst = NewBurst(t, 5, 10);
    Object& o = burst.GetObject();
    o.SetPosition({3, -1});
    burst.speedMin = burst.speedMax = 2;
    burst.drag = c.drag;
    t.Frames(1);
    burst.Play();
    o.SetPosition({50, 50});  // the burst stays where it was played
    t.Frames(static_cast<int>(std::lround(c.seconds / 0.02f)));
    const std::vector<ParticleEffect::Particle> sparks = burst.Particles();
    ASSERT_EQ(sparks.size(), 5u);
    for (const ParticleEffect::Particle& p : sparks) {
        EXPECT_NEAR(p.age, c.seconds, 1e-4f);
        EXPECT_NEAR((p.position - Vec2(3, -1)).Length(), c.distance, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Flights,
                         ::testing::Values(FlightCase{0, 0.5f, 1},  // no drag: speed × time
                                           FlightCase{2, 0.5f, 0.63212f},    // (1 - e^-1) / 2 × 2
                                           FlightCase{2, 4, 0.99966f},       // nearly the whole reach, 1
                                           FlightCase{-1, 0.5f, 1.29744f}));  // (e^0.5 - 1) × 2

// A burst's sparks fly out every way alike, at speeds spread evenly over the effect's range.
TEST(Bursts, SparksFlyEveryWayAtEverySpeedOfTheRange) {
    TestScene t;
    ParticleEffect& burst = NewBurst(t, 800, 10);
    burst.speedMin = 1;
    burst.speedMax = 3;
    burst.drag = 0;
    t.Frames(1);
    burst.Play();
    t.Frames(50);  // 1 s: each spark is its velocity away
    const std::vector<ParticleEffect::Particle> sparks = burst.Particles();
    ASSERT_EQ(sparks.size(), 800u);
    std::array<int, 8> ways{};
    std::array<int, 4> speeds{};
    for (const ParticleEffect::Particle& p : sparks) {
        const float speed = p.position.Length();
        ASSERT_GE(speed, 1 - 1e-3f);
        ASSERT_LE(speed, 3 + 1e-3f);
        speeds[std::min(static_cast<std::size_t>((speed - 1) / 0.5f), speeds.size() - 1)]++;
        const float turn = std::atan2(p.position.y, p.position.x) / (2 * std::numbers::pi_v<float>) + 0.5f;
        ways[std::min(static_cast<std::size_t>(turn * 8), ways.size() - 1)]++;
    }
    for (int n : ways) EXPECT_NEAR(n, 100, 35);
    for (int n : speeds) EXPECT_NEAR(n, 200, 50);
}

TEST(Bursts, PlayedAgainKeepsThoseInFlightAsTheyWereAndDropsTheLandedOnes) {
    TestScene t;
    ParticleEffect& burst = NewBurst(t, 4, 0.3f);
    Object& o = burst.GetObject();
    t.Frames(1);
    burst.Play();
    t.Frames(10);  // 0.2 s
    o.SetPosition({1, 1});
    burst.Play();
    EXPECT_EQ(burst.Alive(), 8);
    t.Frames(8);  // 0.36 s: the first has landed
    const std::vector<ParticleEffect::Particle> second = burst.Particles();
    ASSERT_EQ(second.size(), 4u);
    o.SetPosition({2, 2});
    burst.Play();  // the landed one goes now
    const std::vector<ParticleEffect::Particle> after = burst.Particles();
    ASSERT_EQ(after.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i].position, second[i].position) << i;
        EXPECT_EQ(after[i].age, second[i].age) << i;
        EXPECT_EQ(after[4 + i].position, Vec2(2, 2)) << "the new one leaves from where the object is now";
    }
    t.Frames(16);  // past 0.3 s
    EXPECT_EQ(burst.Alive(), 0);
}

}  // namespace
}  // namespace ember::test
