// Ids of bodies and colliders: a stale id reads invalid, and nothing done with it reaches the
// body or collider that reuses its slot.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/world.h"

namespace ember::physics {
namespace {

// A default id must be refused both in an empty world and once the first slots are occupied.
TEST(PhysicsIds, EmptyIdsNameNothing) {
    World world;
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_FALSE(world.IsValid(ColliderId{}));
    world.CreateBody({});
    world.CreateCollider({});
    EXPECT_FALSE(world.IsValid(BodyId{}));  // slot 0 is taken now, generation 0 still names nothing
    EXPECT_FALSE(world.IsEnabled(ColliderId{}));
}

TEST(PhysicsIds, StaleColliderIdDoesNothingToTheSlotsNewCollider) {
    World world;
    // Radius, layer, trigger and user data all differ from the neutral answers expected of a stale
    // id, so data left over from the old collider would show.
    const ColliderId old =
        world.CreateCollider({.shape = Shape::Circle(1), .trigger = true, .layer = 4, .userData = 7});
    world.DestroyCollider(old);
    const ColliderId now =
        world.CreateCollider({.shape = Shape::Circle(2), .layer = 5, .offset = {1, 1}, .userData = 9});
    // Without reuse of the slot, the calls through the old id could not reach the new collider and
    // the checks below would prove nothing.
    ASSERT_EQ(now.index, old.index);

    EXPECT_FALSE(world.IsValid(old));
    EXPECT_FALSE(world.IsEnabled(old));
    EXPECT_EQ(world.UserData(old), 0u);
    EXPECT_EQ(world.Radius(old), 0);
    EXPECT_EQ(world.Layer(old), 0);
    EXPECT_FALSE(world.IsTrigger(old));
    EXPECT_EQ(world.Centre(old), Vec2{});

    // Each value differs from the new collider's own, such as radius 5.5 against 2, so a write
    // that got through is visible afterwards. Destroying comes last, as it would hide the others.
    world.SetRadius(old, 5.5f);
    world.SetColliderPose(old, {8, 8});
    world.SetUserData(old, 1);
    world.SetEnabled(old, false);
    world.DestroyCollider(old);

    EXPECT_TRUE(world.IsEnabled(now));
    EXPECT_EQ(world.Radius(now), 2);
    EXPECT_EQ(world.Centre(now), (Vec2{1, 1}));
    EXPECT_EQ(world.UserData(now), 9u);
    EXPECT_EQ(world.Layer(now), 5);
}

TEST(PhysicsIds, StaleBodyIdDoesNothingToTheSlotsNewBody) {
    World world;
    const BodyId old = world.CreateBody({.position = {1, 0}});
    world.DestroyBody(old);
    const BodyId now = world.CreateBody({.position = {2, 0}, .velocity = {1, 0}, .mass = 3});
    ASSERT_EQ(now.index, old.index);

    EXPECT_FALSE(world.IsValid(old));
    EXPECT_EQ(world.Position(old), Vec2{});
    EXPECT_EQ(world.Mass(old), 0);
    world.SetPosition(old, {9, 9});
    world.SetVelocity(old, {9, 9});
    world.AddForce(old, {900, 0});
    world.MovePosition(old, {9, 9});
    world.SetMass(old, 50);
    world.DestroyBody(old);
    // A stale body is a reason to refuse the collider, not to attach it to the slot's new body or
    // make it without one.
    EXPECT_EQ(world.CreateCollider({.body = old}), ColliderId{});

    std::vector<ContactEvent> events;
    // Forces and requested moves may show only after a step, so one is run before checking. The
    // new body goes from 2 to 2 + 1 × 0.5 = 2.5; the stray force of 900 on mass 3 would have added
    // 150 to its speed.
    world.Step(0.5f, events);
    EXPECT_TRUE(world.IsValid(now));
    EXPECT_EQ(world.Position(now), (Vec2{2.5f, 0}));
    EXPECT_EQ(world.Velocity(now), (Vec2{1, 0}));
    EXPECT_EQ(world.Mass(now), 3);
}

TEST(PhysicsIds, DestroyingABodyDestroysTheCollidersOnIt) {
    World world;
    const BodyId body = world.CreateBody({});
    const ColliderId a = world.CreateCollider({.body = body});
    const ColliderId b = world.CreateCollider({.body = body, .offset = {1, 0}});
    // Has no body, so it must outlive the two colliders that go with theirs.
    const ColliderId free = world.CreateCollider({});
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(a));
    EXPECT_FALSE(world.IsValid(b));
    EXPECT_TRUE(world.IsValid(free));
}

// Valid layers run from 0 to 31. Both sides of the range are tried, and 31 shows that the last
// layer is still accepted; a refusal returns the empty id.
TEST(PhysicsIds, ColliderOnAMissingLayerIsRefused) {
    World world;
    EXPECT_EQ(world.CreateCollider({.layer = 32}), ColliderId{});
    EXPECT_EQ(world.CreateCollider({.layer = -1}), ColliderId{});
    EXPECT_NE(world.CreateCollider({.layer = 31}), ColliderId{});
}

}  // namespace
}  // namespace ember::physics
