// The animation controller's states: a transition that waits on the time spent in a state, and
// a state played again that goes on with its clip instead of starting over.
#include <gtest/gtest.h>

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A slam that plays out for 0.31 s of game time (16 frames) before the animal stands again.
const char* kSlam = R"({"objects": [{"name": "Bear", "components": {
    "Sprite": {"image": "bear"},
    "Animator": {"states": ["Idle = bear/idle", "Slam = bear/attack"], "start": "Idle",
                 "parameters": {"Attack": 0},
                 "transitions": ["* -> Slam if Attack > 0.5", "Slam -> Idle if time > 0.31"]}}}]})";

class Animation : public ::testing::Test {
protected:
    Animation() : t(kSlam) { t.Frames(1); }
    Animator& anim() { return *t.Find("Bear")->Find<Animator>(); }
    Sprite& sprite() { return *t.Find("Bear")->Find<Sprite>(); }
    TestScene t;
};

TEST_F(Animation, ATransitionOnTimeWaitsForTheStateToPlayOut) {
    anim().SetFloat("Attack", 1);
    t.Frames(1);
    anim().SetFloat("Attack", 0);
    ASSERT_EQ(anim().state, "Slam");
    t.Frames(15);
    EXPECT_EQ(anim().state, "Slam");
    t.Frames(1);
    EXPECT_EQ(anim().state, "Idle");
}

TEST_F(Animation, TimeInAStateIsGameTime) {
    anim().Play("Slam");
    t.engine().Clock().SetSpeed(0);
    t.Frames(50);
    EXPECT_EQ(anim().state, "Slam");
    t.engine().Clock().SetSpeed(1);
    t.Frames(16);
    EXPECT_EQ(anim().state, "Idle");
}

TEST_F(Animation, PlayingTheStateItIsInGoesOnWithItsClip) {
    anim().Play("Slam");
    EXPECT_EQ(sprite().clip, "attack");
    t.Frames(5);
    const float clipTime = sprite().clipTime;
    EXPECT_GT(clipTime, 0);
    anim().Play("Slam");
    EXPECT_EQ(sprite().clipTime, clipTime);
    t.Frames(11);
    EXPECT_EQ(anim().state, "Idle") << "and its time in the state goes on too";
    anim().Play("Slam");
    EXPECT_EQ(sprite().clipTime, 0) << "another state starts its clip";
}

}  // namespace
}  // namespace ember::test
