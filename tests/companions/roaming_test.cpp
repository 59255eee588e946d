// The waypoint roaming that the cat, the deer, each rat and the wolf share: one table of steps
// run on each of the four, the draw of a waypoint, and the enemy lock of the cat and the deer.
#include <gtest/gtest.h>

#include "companion_field.h"
#include "companions/cat.h"
#include "companions/deer.h"
#include "companions/roaming.h"
#include "companions/wandering.h"
#include "companions/wolf.h"
#include "platform/public/components/collider.h"
#include "platform/public/engine/random.h"
#include "support/contact_probe.h"

namespace ember::test {
namespace {

// The roaming fields of whichever companion the template carries.
struct Roamer {
    Component* c = nullptr;
    float* speed = nullptr;
    float* range = nullptr;
    float* maxDistance = nullptr;
    Vec2* wayPoint = nullptr;
    std::function<void()> setNewDestination;

    template <class C>
    static Roamer Of(C& c) {
        return {&c, &c.speed, &c.range, &c.maxDistance, &c.wayPoint, [&c] { c.SetNewDestination(); }};
    }
};

Roamer RoamerOn(Object& o) {
    if (auto* c = o.Find<Cat>()) return Roamer::Of(*c);
    if (auto* d = o.Find<Deer>()) return Roamer::Of(*d);
    if (auto* w = o.Find<Wandering>()) return Roamer::Of(*w);
    return Roamer::Of(*o.Find<Wolf>());
}

class Roaming : public CompanionField, public ::testing::TestWithParam<const char*> {
protected:
    // The companion after its set-up, with its own attack out of the way: the cat's strike
    // timer and the wolf's moon far off, and no enemy about.
    Object& Companion() {
        Object& o = Spawn(GetParam(), {0, 0});
        t.Frames(1);
        if (auto* c = o.Find<Cat>()) c->timer = c->atimer = 1000;
        if (auto* w = o.Find<Wolf>()) w->timer = 1000;
        return o;
    }
};

TEST_P(Roaming, DrawsAWaypointInTheSquareAroundThePlayerWhereItStandsXFirst) {
    Object& o = Companion();
    Roamer r = RoamerOn(o);
    *r.maxDistance = 2.5f;
    player().SetPosition({5, -2});
    Random replay = t.engine().Rng();
    r.setNewDestination();
    const float a = replay.Range(-2.5f, 2.5f);
    const float b = replay.Range(-2.5f, 2.5f);
    EXPECT_EQ(*r.wayPoint, Vec2(5 + a, -2 + b));

    *r.maxDistance = 0;
    player().SetPosition({-1, 7});
    r.setNewDestination();
    EXPECT_EQ(*r.wayPoint, Vec2(-1, 7)) << "a square of no size is the player's place";
}

// One frame's step from `from` to `to`. A waypoint drawn in the frame is the player's place,
// (−5, 0): `maxDistance` is 0.
struct StepCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    float speed;
    float range;
    Vec2 landsAt;
    bool draws;
    bool flipped;
};

constexpr Vec2 kPlayer{-5, 0};

const StepCase kSteps[] = {
    // 5 units a second for 0.02 s along (3, 4)/5.
    {"walks_straight_at_its_speed", {0, 0}, {3, 4}, 5, 0.1f, {0.06f, 0.08f}, false, false},
    {"lands_on_a_waypoint_within_reach_and_draws", {0, 0}, {0.05f, 0}, 5, 0.1f, {0.05f, 0}, true, true},
    {"standing_on_its_waypoint_draws_at_once", {1, 1}, {1, 1}, 0, 0.1f, {1, 1}, true, true},
    {"exactly_at_range_is_no_arrival", {0, 0}, {2, 0}, 0, 2, {0, 0}, false, false},
    {"range_zero_never_arrives", {1, 1}, {1, 1}, 0, 0, {1, 1}, false, false},
    {"faces_left_to_a_waypoint_on_its_left", {2, 0}, {0, 0}, 0, 0.5f, {2, 0}, false, true},
    {"faces_right_at_the_same_x", {1, 0}, {1, 3}, 0, 0.5f, {1, 0}, false, false},
    // Standing on a waypoint to its right: the new one, at the player's place on its left,
    // already turns it this frame.
    {"faces_the_waypoint_drawn_this_frame", {0, 0}, {0, 0}, 0, 1, {0, 0}, true, true},
};

TEST_P(Roaming, StepsArrivesAndFacesAsTheTableSays) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        Object& o = Companion();
        Roamer r = RoamerOn(o);
        player().SetPosition(kPlayer);
        o.SetPosition(c.from);
        *r.wayPoint = c.to;
        *r.speed = c.speed;
        *r.range = c.range;
        *r.maxDistance = 0;
        t.Frames(1);
        EXPECT_NEAR(o.Position().x, c.landsAt.x, 1e-6);
        EXPECT_NEAR(o.Position().y, c.landsAt.y, 1e-6);
        EXPECT_EQ(*r.wayPoint, c.draws ? kPlayer : c.to);
        EXPECT_EQ(o.Find<Sprite>()->flipX, c.flipped);
        t.scene().Remove(o);
    }
}

INSTANTIATE_TEST_SUITE_P(EachRoamer, Roaming, ::testing::Values("Cat", "Deer", "Rat", "Wolf"),
                         [](const auto& info) { return std::string(info.param); });

class EnemyLock : public Roaming {};

// Three still enemies in the lock area; the probe beside the companion hears the same reports
// in the same order, so the last one it heard in the step is the one that must win.
TEST_P(EnemyLock, TheLastEnemyReportedInTheStepWins) {
    Object& o = Companion();
    auto& probe = t.scene().AddComponent<ContactProbe>(o);
    Enemy({1, 0.5f}).GetObject().SetName("A");
    Enemy({-1, 0.8f}).GetObject().SetName("B");
    Enemy({0.4f, -1.2f}).GetObject().SetName("C");
    // Heard by the area like an enemy, but not tagged as one.
    Object& stranger = t.Make("Stranger");
    stranger.SetPosition({-0.3f, 0.6f});
    auto& area = t.Add<CircleCollider>(stranger);
    area.layer = "Enemy";
    area.trigger = true;
    t.Frames(1);
    Roamer r = RoamerOn(o);
    *r.speed = 0;
    probe.seen.clear();
    t.Frames(1);
    EXPECT_EQ(probe.Count("stay Stranger"), 1);
    Object* last = nullptr;
    for (const std::string& heard : probe.seen)
        for (Object* e : t.scene().FindAllWithTag("Enemie"))
            if (heard == "stay " + e->Name()) last = e;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*r.wayPoint, last->Position());
    EXPECT_TRUE(o.Find<Cat>() ? o.Find<Cat>()->WPisEnemie : o.Find<Deer>()->WPisEnemie);
}

// Arrived at the locked enemy's place, it draws a random waypoint and stays locked.
TEST_P(EnemyLock, ANewDrawKeepsTheLock) {
    Object& o = Companion();
    Roamer r = RoamerOn(o);
    bool& locked = o.Find<Cat>() ? o.Find<Cat>()->WPisEnemie : o.Find<Deer>()->WPisEnemie;
    locked = true;
    player().SetPosition(kPlayer);
    *r.wayPoint = o.Position();
    *r.range = 0.5f;
    *r.maxDistance = 0;
    t.Frames(1);
    EXPECT_EQ(*r.wayPoint, kPlayer);
    EXPECT_TRUE(locked);
}

INSTANTIATE_TEST_SUITE_P(CatAndDeer, EnemyLock, ::testing::Values("Cat", "Deer"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ember::test
