// The bear: it walks after the player from 3 units away and stands nearer, faces the player in
// every frame, attacks every `startTime` seconds, and its shockwave lands half a second after
// the attack starts, where the bear is then, with the bear's damage then.
#include <gtest/gtest.h>

#include "companion_field.h"
#include "companions/bear.h"
#include "enemies/enemie_damager.h"
#include "ui/shake.h"

namespace ember::test {
namespace {

// Frames of 1/16 s: every time the bear counts is then exact in binary.
constexpr float kFrame = 0.0625f;

class BearTest : public CompanionField, public ::testing::Test {
protected:
    Bear& Summon(Vec2 at, float startTime = 100) {
        Object& o = Spawn("Bear", at);
        Bear& bear = *o.Find<Bear>();
        bear.startTime = startTime;
        t.Frames(1, kFrame);  // set-up, then its first frame
        frame = 1;
        return bear;
    }
    float Param(Bear& b, const char* name) { return b.anim->GetFloat(name); }
    // Frames are counted from the bear's set-up frame, frame 1.
    void Step(int n = 1) {
        t.Frames(n, kFrame);
        frame += n;
    }
    std::vector<int> AttackFramesUntil(Bear& bear, int last) {
        std::vector<int> at;
        while (frame < last) {
            Step();
            if (Param(bear, "Attack") == 1) at.push_back(frame);
        }
        return at;
    }
    int Shockwaves() { return CountImage("strike_area"); }
    int frame = 0;
    Object* Shockwave() {
        Object* found = nullptr;
        t.scene().ForEachObject([&](Object& o) {
            if (o.Find<EnemieDamager>()) found = &o;
        });
        return found;
    }
};

struct FollowCase {
    float x;  // the bear on the x axis, the player at the origin
    bool walks;
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << "at " << c.x; }
};

class Follows : public BearTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follows, FromThreeUnitsOnItWalksNearerItStands) {
    Bear& bear = Summon({0, 0});
    bear.speed = 1;
    const Vec2 before(GetParam().x, 0);
    bear.GetObject().SetPosition(before);
    t.Frames(1, kFrame);
    EXPECT_EQ(Param(bear, "Idle"), GetParam().walks ? 0 : 1);
    const Vec2 towardsPlayer(GetParam().x > 0 ? -kFrame : kFrame, 0);
    EXPECT_EQ(bear.GetObject().Position(), GetParam().walks ? before + towardsPlayer : before);
}

INSTANTIATE_TEST_SUITE_P(Threshold, Follows,
                         ::testing::Values(FollowCase{3.0f, true}, FollowCase{2.999f, false},
                                           FollowCase{-3.0f, true}, FollowCase{-2.999f, false}));

TEST_F(BearTest, FacesThePlayerEveryFrameAlsoStandingIdle) {
    Bear& bear = Summon({1, 0});
    EXPECT_TRUE(bear.GetObject().Find<Sprite>()->flipX) << "right of the player: faces left";
    player().SetPosition({2, 0});
    t.Frames(1, kFrame);
    EXPECT_EQ(Param(bear, "Idle"), 1);
    EXPECT_FALSE(bear.GetObject().Find<Sprite>()->flipX);
}

TEST_F(BearTest, AttacksEveryStartTimeAndALoweredOneCountsFromTheNextAttack) {
    Bear& bear = Summon({1, 0}, 0.5f);  // 8 frames
    EXPECT_EQ(AttackFramesUntil(bear, 10), std::vector<int>{8}) << "startTime after the set-up";
    bear.startTime = 0.25f;  // the countdown of 0.5 s in progress is not shortened
    EXPECT_EQ(AttackFramesUntil(bear, 25), (std::vector<int>{16, 20, 24}));
}

TEST_F(BearTest, OnlyTheAttackFrameHasAttackAndItIsNeverIdle) {
    Bear& bear = Summon({1, 0}, 0.5f);
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(Param(bear, "Idle"), 1);
    Step();
    EXPECT_EQ(frame, 8);
    EXPECT_EQ(Param(bear, "Attack"), 1);
    EXPECT_EQ(Param(bear, "Idle"), 0) << "standing near the player, but attacking";
    Step();
    EXPECT_EQ(Param(bear, "Attack"), 0);
    EXPECT_EQ(Param(bear, "Idle"), 1);
}

// An attack in every frame from the set-up's on, each with its own shockwave half a second (8
// frames) later; with attackDuration 1 s none has gone yet.
TEST_F(BearTest, AStartTimeAtOrBelowZeroAttacksEveryFrame) {
    Bear& bear = Summon({1, 0}, 0);
    bear.attackDuration = 1;
    EXPECT_EQ(AttackFramesUntil(bear, 6), (std::vector<int>{2, 3, 4, 5, 6}));
    AttackFramesUntil(bear, 14);
    EXPECT_EQ(Shockwaves(), 6) << "from the attacks of frames 1 to 6";
}

// The bear walks after a player who ran off; the wave lands where it is at the slam, hits as
// hard as the bear does then, is counted to the bear, sounds, shakes, and goes after
// attackDuration.
TEST_F(BearTest, TheShockwaveLandsHalfASecondLaterWhereTheBearIsThen) {
    Bear& bear = Summon({0, 0}, 0.5f);
    bear.speed = 2;
    bear.attackDuration = 0.25f;
    player().SetPosition({10, 0});
    Step(7);
    EXPECT_EQ(Param(bear, "Attack"), 1);
    const Vec2 startedAt = bear.GetObject().Position();
    bear.damage = 3;
    Step(7);
    EXPECT_EQ(Shockwave(), nullptr);
    bear.damage = 7;
    Step();
    Object* wave = Shockwave();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->Position(), bear.GetObject().Position());
    EXPECT_NEAR(wave->Position().x - startedAt.x, 8 * kFrame * 2, 1e-5) << "walked on for 0.5 s";
    EXPECT_EQ(wave->Find<EnemieDamager>()->damage, 7);
    EXPECT_EQ(wave->Find<EnemieDamager>()->source, HitSource::Bear);
    EXPECT_TRUE(bear.N == 1 || bear.N == 2);
    EXPECT_EQ(CountSound(bear.N == 1 ? "bear_roar" : "bear_slam"), 1);
    EXPECT_TRUE(t.Find("Shakes/Bear")->Find<Shake>()->start) << "the \"ss\" shake, fired at its next step";
    t.Frames(3, kFrame);
    EXPECT_NE(Shockwave(), nullptr);
    t.Frames(1, kFrame);
    EXPECT_EQ(Shockwave(), nullptr);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BearTest, TheShockwaveHitsEveryEnemyInItsRingOnce) {
    Bear& bear = Summon({0, 0}, 0.5f);
    bear.damage = 4;
    bear.attackDuration = 1;
    SimpleEnemie& inside = Enemy({1.5f, 1}, 10);
    SimpleEnemie& outside = Enemy({4, 0}, 10);
    Step(7);
    bear.currentTime = 100;  // this one attack only
    Step(8 + 16);
    EXPECT_EQ(inside.life, 6);
    EXPECT_EQ(outside.life, 10);
}

TEST_F(BearTest, AtGameSpeedZeroItNeitherMovesNorCountsAndTheShockwaveWaits) {
    Bear& bear = Summon({0, 0}, 0.5f);
    bear.speed = 2;
    player().SetPosition({10, 0});
    t.Frames(7, kFrame);  // the attack has started
    t.engine().Clock().SetSpeed(0);
    const Vec2 at = bear.GetObject().Position();
    const float left = bear.currentTime;
    t.Frames(40, kFrame);
    EXPECT_EQ(bear.GetObject().Position(), at);
    EXPECT_EQ(bear.currentTime, left);
    EXPECT_EQ(Shockwave(), nullptr);
    t.engine().Clock().SetSpeed(1);
    t.Frames(8, kFrame);
    EXPECT_NE(Shockwave(), nullptr);
}

}  // namespace
}  // namespace ember::test
