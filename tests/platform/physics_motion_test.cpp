// Bodies in motion: one-step forces, drag, constant velocities, moves and teleports, and solids
// that keep dynamic bodies out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/world.h"

namespace ember::physics {
namespace {

constexpr float kStep = 0.02f;  // the game's physics step
constexpr int kPlayer = 1;
constexpr int kScenery = 2;
constexpr int kArea = 3;

void StepTimes(World& world, int steps, float dt = kStep) {
    std::vector<ContactEvent> events;
    for (int i = 0; i < steps; ++i) world.Step(dt, events);
}

struct ForceCase {
    const char* name;
    float mass;
    float drag;
    float force;
    float dt;
    int steps;
};

class ForceAndDrag : public testing::TestWithParam<ForceCase> {};

// A fireball's launch: one force, then drag alone. With v0 = force × dt / mass, the closed form
// is v(t) = v0 e^(-drag t) and x(t) = v0 (1 - e^(-drag t)) / drag (v0 t without drag).
TEST_P(ForceAndDrag, FollowTheClosedForm) {
    const ForceCase& c = GetParam();
    World world;
    const BodyId ball = world.CreateBody({.mass = c.mass, .drag = c.drag});
    world.AddForce(ball, {c.force, -0.5f * c.force});
    StepTimes(world, c.steps, c.dt);

    const double v0 = double{c.force} * c.dt / c.mass;
    const double t = double{c.dt} * c.steps;
    const double v = v0 * std::exp(-double{c.drag} * t);
    const double x = c.drag > 0 ? v0 * (1 - std::exp(-double{c.drag} * t)) / c.drag : v0 * t;
    const double tolerance = 1e-4 * std::max(1.0, std::fabs(x));
    EXPECT_NEAR(world.Velocity(ball).x, v, 1e-4 * std::max(1.0, std::fabs(v)));
    EXPECT_NEAR(world.Velocity(ball).y, -0.5 * v, 1e-4 * std::max(1.0, std::fabs(v)));
    EXPECT_NEAR(world.Position(ball).x, x, tolerance);
    EXPECT_NEAR(world.Position(ball).y, -0.5 * x, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ForceAndDrag,
                         testing::Values(ForceCase{"NoDragOneStep", 1, 0, 50, kStep, 1},
                                         ForceCase{"NoDragKeepsItsSpeed", 2, 0, 300, kStep, 50},
                                         ForceCase{"DragOneStep", 1, 2, 100, kStep, 1},
                                         ForceCase{"DragOverASecond", 0.5f, 1, 100, kStep, 50},
                                         ForceCase{"HeavyDragOverTwoSeconds", 3, 5, 900, kStep, 100},
                                         // The same drag over the same time, in steps of another length.
                                         ForceCase{"DragLongSteps", 0.5f, 1, 100, 0.1f, 10}),
                         [](const testing::TestParamInfo<ForceCase>& info) { return info.param.name; });

TEST(Bodies, ForcesBeforeOneStepAddUpAndActOnlyThere) {
    World world;
    const BodyId ball = world.CreateBody({.mass = 2});
    world.AddForce(ball, {10, 0});
    world.AddForce(ball, {30, 0});
    StepTimes(world, 1);
    EXPECT_FLOAT_EQ(world.Velocity(ball).x, 40 * kStep / 2);
    StepTimes(world, 3);
    EXPECT_FLOAT_EQ(world.Velocity(ball).x, 40 * kStep / 2);
}

TEST(Bodies, KinematicBodyIgnoresForceAndDrag) {
    World world;
    const BodyId arrow = world.CreateBody({.kind = BodyKind::Kinematic, .velocity = {0, 4}, .drag = 3});
    world.AddForce(arrow, {1000, 0});
    StepTimes(world, 10);
    EXPECT_FLOAT_EQ(world.Velocity(arrow).x, 0);
    EXPECT_FLOAT_EQ(world.Velocity(arrow).y, 4);
    EXPECT_NEAR(world.Position(arrow).y, 4 * 10 * kStep, 1e-5);
}

// The intro glide: a body at a constant velocity covers velocity × time, step after step.
TEST(Bodies, ConstantVelocityGlides) {
    for (BodyKind kind : {BodyKind::Dynamic, BodyKind::Kinematic}) {
        World world;
        const BodyId glide = world.CreateBody({.kind = kind, .position = {0, -8}, .velocity = {0, 1.6f}});
        StepTimes(world, 250);
        EXPECT_NEAR(world.Position(glide).y, -8 + 1.6f * 250 * kStep, 1e-3);
        EXPECT_FLOAT_EQ(world.Position(glide).x, 0);
    }
}

TEST(Bodies, MovePositionArrivesDuringTheNextStepAndLeavesVelocity) {
    World world;
    const BodyId mover = world.CreateBody({.position = {1, 1}, .velocity = {3, 0}});
    world.MovePosition(mover, {1.1f, 0.9f});
    EXPECT_EQ(world.Position(mover), (Vec2{1, 1}));  // not a teleport: nothing moves until the step
    StepTimes(world, 1);
    EXPECT_EQ(world.Position(mover), (Vec2{1.1f, 0.9f}));
    EXPECT_EQ(world.Velocity(mover), (Vec2{3, 0}));
    // The move was for one step; after it the velocity carries the body again.
    StepTimes(world, 1);
    EXPECT_NEAR(world.Position(mover).x, 1.1f + 3 * kStep, 1e-5);
}

// The keyboard mover asks each step for a point moveSpeed × step further on.
TEST(Bodies, MovePositionEachStepTravelsAtTheMoverSpeed) {
    World world;
    const BodyId body = world.CreateBody({.kind = BodyKind::Kinematic});
    const float moveSpeed = 5;
    for (int i = 0; i < 50; ++i) {
        world.MovePosition(body, world.Position(body) + Vec2{1, 1} * (moveSpeed * kStep));
        StepTimes(world, 1);
    }
    EXPECT_NEAR(world.Position(body).x, moveSpeed, 1e-3);
    EXPECT_NEAR(world.Position(body).y, moveSpeed, 1e-3);
}

TEST(Bodies, SetPositionTeleportsAtOnceAndCancelsAMove) {
    World world;
    const BodyId body = world.CreateBody({});
    const ColliderId ring = world.CreateCollider({.shape = Shape::Circle(1), .body = body, .offset = {0, 2}});
    world.MovePosition(body, {5, 5});
    world.SetPosition(body, {-3, 0});
    EXPECT_EQ(world.Position(body), (Vec2{-3, 0}));
    EXPECT_EQ(world.Centre(ring), (Vec2{-3, 2}));
    StepTimes(world, 1);
    EXPECT_EQ(world.Position(body), (Vec2{-3, 0}));
}

// A world with the avatar (a solid circle on the Player layer) and scenery that blocks it.
class Solids : public testing::Test {
protected:
    Solids() {
        world.SetBlocks(kScenery, kPlayer, true);
        avatar = world.CreateBody({});
        world.CreateCollider({.shape = Shape::Circle(0.5f), .layer = kPlayer, .body = avatar});
    }
    ColliderId Tree(Shape shape, Vec2 at) {
        return world.CreateCollider({.shape = shape, .layer = kScenery, .offset = at});
    }

    World world;
    BodyId avatar;
};

TEST_F(Solids, TreeStopsTheAvatarAtItsBark) {
    Tree(Shape::Circle(1), {3, 0});
    world.SetVelocity(avatar, {5, 0});
    StepTimes(world, 50);
    EXPECT_NEAR(world.Position(avatar).x, 1.5f, 1e-3);  // touching: 3 - 1 - 0.5
    EXPECT_NEAR(world.Position(avatar).y, 0, 1e-4);
    EXPECT_LE(world.Velocity(avatar).x, 1e-4f);  // the push took away the speed into the tree
}

TEST_F(Solids, AvatarSlidesAlongAWall) {
    Tree(Shape::Box({0.2f, 10}, 0), {2, 0});
    world.SetVelocity(avatar, {3, 3});
    StepTimes(world, 50);
    EXPECT_NEAR(world.Position(avatar).x, 2 - 0.2f - 0.5f, 1e-3);
    EXPECT_GT(world.Position(avatar).y, 1);
}

// Pushed on at one pace, as the mage's joystick pushes it (its velocity set again before each
// step), the avatar keeps that pace along what stops it: it goes round a tree or a log met
// head-on or nearly so, out of the notch between two trees, and along a wall met aslant.
TEST_F(Solids, AvatarPushedOnKeepsItsPaceRoundWhatStopsIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<Shape, Vec2>> solids;
        Vec2 push;
        float beyondX;  // where a pace kept round them leads in 2 s
    };
    const Case cases[] = {
        {"a round tree a hair off head-on", {{Shape::Circle(0.5f), {2, 0.01f}}}, {3, 0}, 4},
        {"a round tree dead head-on", {{Shape::Circle(0.5f), {2, 0}}}, {3, 0}, 4},
        {"a log's end", {{Shape::Box({1.1f, 0.22f}, 0), {3, 0.02f}}}, {3, 0}, 4.5f},
        {"the notch of two trees", {{Shape::Circle(0.5f), {2, 0.6f}}, {Shape::Circle(0.5f), {2, -0.62f}}}, {3, 0}, 3},
        {"a wall aslant", {{Shape::Box({10, 0.2f}, 0), {0, 1}}}, {3, 3}, 5.5f},
    };
    for (const Case& c : cases) {
        World w;
        w.SetBlocks(kScenery, kPlayer, true);
        const BodyId body = w.CreateBody({});
        w.CreateCollider({.shape = Shape::Circle(0.5f), .layer = kPlayer, .body = body});
        for (const auto& [shape, at] : c.solids) w.CreateCollider({.shape = shape, .layer = kScenery, .offset = at});
        const Vec2 push = c.push / c.push.Length() * 3;
        for (int i = 0; i < 100; ++i) {
            w.SetVelocity(body, push);
            StepTimes(w, 1);
        }
        EXPECT_GT(w.Position(body).x, c.beyondX) << c.name << ": at " << w.Position(body).x << ", " << w.Position(body).y;
    }
}

TEST_F(Solids, UnlistedTriggersAndLayersDoNotBlock) {
    world.CreateCollider({.shape = Shape::Circle(1), .trigger = true, .layer = kScenery, .offset = {2, 0}});
    world.CreateCollider({.shape = Shape::Circle(1), .layer = kArea, .offset = {5, 0}});
    world.SetVelocity(avatar, {5, 0});
    StepTimes(world, 50);
    EXPECT_NEAR(world.Position(avatar).x, 5, 1e-3);
}

TEST_F(Solids, DisabledTreeDoesNotBlock) {
    const ColliderId tree = Tree(Shape::Circle(1), {3, 0});
    world.SetEnabled(tree, false);
    world.SetVelocity(avatar, {5, 0});
    StepTimes(world, 50);
    EXPECT_NEAR(world.Position(avatar).x, 5, 1e-3);
}

// Travel in one step far longer than the thin trunk: the body still meets it on the way.
TEST_F(Solids, FastAvatarDoesNotJumpAThinTrunk) {
    Tree(Shape::Box({0.05f, 3}, 0), {2, 0});
    world.SetVelocity(avatar, {200, 0});
    StepTimes(world, 1);
    EXPECT_NEAR(world.Position(avatar).x, 2 - 0.05f - 0.5f, 1e-3);
}

TEST_F(Solids, MovePositionTravelsWhereSetPositionJumps) {
    Tree(Shape::Box({0.05f, 3}, 0), {2, 0});
    world.MovePosition(avatar, {4, 0});
    StepTimes(world, 1);
    EXPECT_NEAR(world.Position(avatar).x, 2 - 0.05f - 0.5f, 1e-3);

    world.SetPosition(avatar, {4, 0});
    StepTimes(world, 1);
    EXPECT_NEAR(world.Position(avatar).x, 4, 1e-4);
}

TEST_F(Solids, AvatarPlacedInsideATreeIsPushedOutTheNearSide) {
    Tree(Shape::Box({1, 1}, 0), {0, 0});
    world.SetPosition(avatar, {0.7f, 0.1f});
    StepTimes(world, 1);
    EXPECT_NEAR(world.Position(avatar).x, 1.5f, 1e-4);
    EXPECT_NEAR(world.Position(avatar).y, 0.1f, 1e-4);
}

TEST_F(Solids, AvatarWedgedBetweenTwoTreesEndsClearOfBoth) {
    const ColliderId left = Tree(Shape::Circle(1), {-1.2f, 0});
    const ColliderId right = Tree(Shape::Circle(1), {1.2f, 0});
    world.SetPosition(avatar, {0, -0.5f});
    world.SetVelocity(avatar, {0, 2});
    StepTimes(world, 5);
    const Vec2 p = world.Position(avatar);
    EXPECT_GE(Distance(p, world.Centre(left)), 1.5f - 1e-3f);
    EXPECT_GE(Distance(p, world.Centre(right)), 1.5f - 1e-3f);
}

}  // namespace
}  // namespace ember::physics
