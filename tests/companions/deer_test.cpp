// The deer: near a locked enemy it strikes in every frame, but each hit box lands at most once
// per `maxtimer` seconds of its own switched-on time; the box is chosen by the facing when it
// opens; the lock ends 0.85 s after a strike.
#include <gtest/gtest.h>

#include "companion_field.h"
#include "companions/deer.h"
#include "companions/deer_damager.h"

namespace ember::test {
namespace {

class DeerTest : public CompanionField, public ::testing::Test {
protected:
    // A deer standing still at the origin, its roaming out of the way: it moves only if a test
    // gives it a speed, and never arrives anywhere.
    Deer& Summon() {
        Deer& deer = SpawnCompanion<Deer>("Deer", {0, 0});
        t.Frames(1);
        deer.speed = 0;
        deer.range = 0;
        return deer;
    }
    DeerDamager& Box(Deer& d, bool left) {
        return *(left ? d.attackColI : d.attackColD)->Find<DeerDamager>();
    }
    // Locks onto an enemy by hand, as the lock area would: `at` becomes the waypoint.
    void Lock(Deer& d, Vec2 at) {
        d.wayPoint = at;
        d.WPisEnemie = true;
    }
};

// An enemy right of the deer, inside the right-hand box and the strike reach, held there by
// the lock. A strike in every frame opens the box in every frame from the first one's 0.24 s
// on, but the box lands only when it has been open 0.3 s in all since its last hit.
TEST_F(DeerTest, StrikesEveryFrameButEachBoxLandsOncePerItsCoolDown) {
    Deer& deer = Summon();
    deer.damage = 1;
    Box(deer, false).maxtimer = 0.3f;
    SimpleEnemie& enemy = Enemy({0.6f, 0});
    int openFrames = 0;
    int hits = 0;
    float life = enemy.life;
    for (int i = 0; i < 100; ++i) {
        t.Frames(1);
        openFrames += deer.attackColD->ActiveSelf();
        hits += enemy.life < life;
        life = enemy.life;
    }
    EXPECT_GE(openFrames, 100 - 13) << "a strike in every frame";
    EXPECT_GE(hits, 4) << "a ready box hits what it opens on";
    EXPECT_LE(hits, 2 / 0.3f + 1) << "never again before its cool-down has run down";
    EXPECT_EQ(Box(deer, true).canAttack, true) << "the left-hand box never hit";
}

// The cool-down runs only while the box is on: switched off right after a hit, it is not ready
// however long it waits, and each box keeps its own.
TEST_F(DeerTest, EachBoxCoolsDownOnlyWhileItIsOnAndOnItsOwn) {
    Deer& deer = Summon();
    deer.damage = 1;
    deer.Arange = 0;  // the boxes open by hand only
    Box(deer, false).maxtimer = Box(deer, true).maxtimer = 0.1f;
    SimpleEnemie& right = Enemy({0.6f, 0});
    SimpleEnemie& left = Enemy({-0.6f, 0});
    t.Frames(1);  // the enemies' set-up, the damage copied into the boxes
    auto open = [&](bool leftBox, int frames) {
        Object& box = *(leftBox ? deer.attackColI : deer.attackColD);
        box.SetActive(true);
        t.Frames(frames);
        box.SetActive(false);
        t.Frames(1);
    };
    open(false, 1);
    EXPECT_EQ(right.life, 999) << "an enemy already inside when the box opens is hit";
    t.Frames(100);
    open(false, 3);
    EXPECT_EQ(right.life, 999) << "open 0.08 s in all of its 0.1 s since the hit";
    open(true, 1);
    EXPECT_EQ(left.life, 999) << "the left-hand box is ready all the same";
    open(false, 4);
    EXPECT_EQ(right.life, 999) << "cooled at last, but the enemy stayed inside: no new entry";
    open(false, 1);
    EXPECT_EQ(right.life, 998) << "a new entry on a ready box";
}

TEST_F(DeerTest, TheBoxIsChosenByTheFacingWhenItOpens) {
    Deer& deer = Summon();
    Lock(deer, {0.5f, 0});
    t.Frames(1);  // a strike, facing right
    ASSERT_FALSE(deer.GetObject().Find<Sprite>()->flipX);
    deer.WPisEnemie = false;  // no more strikes
    deer.wayPoint = {-3, 0};  // it turns left before the box opens
    bool rightOpened = false;
    bool leftOpened = false;
    for (int i = 0; i < 20; ++i) {
        t.Frames(1);
        rightOpened = rightOpened || deer.attackColD->ActiveSelf();
        leftOpened = leftOpened || deer.attackColI->ActiveSelf();
    }
    EXPECT_TRUE(leftOpened);
    EXPECT_FALSE(rightOpened);
    EXPECT_FALSE(deer.attackColI->ActiveSelf()) << "open for a moment only";
}

TEST_F(DeerTest, TheLockEndsAndItRunsAgainPointEightFiveSecondsAfterAStrike) {
    Deer& deer = Summon();
    Lock(deer, {0.5f, 0});
    t.Frames(1);
    EXPECT_EQ(deer.anim->state, "DeerAttack");
    deer.Arange = 0;  // no further strikes
    t.Frames(42);
    EXPECT_TRUE(deer.WPisEnemie);
    t.Frames(1);
    EXPECT_FALSE(deer.WPisEnemie);
    EXPECT_EQ(deer.anim->state, "DeerAnim");
}

TEST_F(DeerTest, WithNoReachItNeverStrikes) {
    Deer& deer = Summon();
    deer.Arange = 0;
    Lock(deer, deer.GetObject().Position());
    t.Frames(30);
    EXPECT_EQ(deer.anim->state, "DeerAnim");
    EXPECT_FALSE(deer.attackColD->ActiveSelf() || deer.attackColI->ActiveSelf());
}

TEST_F(DeerTest, ARaisedDamageReachesBothBoxesOnTheNextFrame) {
    Deer& deer = Summon();
    deer.damage = 13;
    t.Frames(1);
    EXPECT_EQ(Box(deer, false).damage, 13);
    EXPECT_EQ(Box(deer, true).damage, 13);
}

}  // namespace
}  // namespace ember::test
